# Turns every file under a folder into bytes of one C++ source, so the program carries them.
# Usage: cmake -DDIR=folder -DOUTPUT=file.cpp -DHEADER=path/of/header.h -DTYPE=Type -DFUNCTION=Name
#        -P embed_files.cmake
# HEADER declares `struct TYPE { std::string_view path, text; }` and `std::span<const TYPE> FUNCTION()`;
# the source defines FUNCTION, giving the files sorted by their path relative to DIR ("a/b.txt").
foreach(arg DIR OUTPUT HEADER TYPE FUNCTION)
  if(NOT ${arg})
    message(FATAL_ERROR "embed_files: DIR, OUTPUT, HEADER, TYPE and FUNCTION are required")
  endif()
endforeach()
file(GLOB_RECURSE files RELATIVE "${DIR}" "${DIR}/*")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "embed_files: ${DIR} holds no file")
endif()
set(arrays "")
set(entries "")
set(i 0)
foreach(name ${files})
  file(READ "${DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # 32 bytes a line, then every byte as 0xNN.
  string(REGEX REPLACE "(................................................................)" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND arrays "// ${name}\nconst unsigned char kFile${i}[] = {\n${hex}0};\n")
  string(APPEND entries "        {\"${name}\", {reinterpret_cast<const char*>(kFile${i}), ${size}}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from the files of ${DIR} at build time; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\n${arrays}}  // namespace\n\n"
  "std::span<const ${TYPE}> ${FUNCTION}() {\n"
  "    static const ${TYPE} files[] = {\n${entries}    };\n"
  "    return files;\n"
  "}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
