# Turns every file under a folder into bytes of one C++ source, so the program carries them.
# Usage: cmake -DDIR=folder -DOUTPUT=file.cpp -DHEADER=path/of/header.h -DTYPE=Type -DFUNCTION=Name
#        [-DINFLATE=Function] -P embed_files.cmake
# HEADER declares `struct TYPE { std::string_view path, text; }` and `std::span<const TYPE> FUNCTION()`;
# the source defines FUNCTION, giving the files sorted by their path relative to DIR ("a/b.txt").
# With INFLATE the files of text are carried as one gzip stream, and INFLATE (declared in HEADER
# as `std::string INFLATE(std::span<const unsigned char>)`) unpacks it on every call; the function
# is then `std::vector<TYPE> FUNCTION(std::string& text)`: the views point into `text`, which the
# caller keeps only as long as it needs them.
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
if(INFLATE)
  # One text of every file in order; the table gives each file's place in it.
  set(joined "${OUTPUT}.joined")
  file(WRITE "${joined}" "")
  set(entries "")
  set(at 0)
  foreach(name ${files})
    file(READ "${DIR}/${name}" text)
    string(LENGTH "${text}" size)
    file(APPEND "${joined}" "${text}")
    string(APPEND entries "        {\"${name}\", ${at}, ${size}},\n")
    math(EXPR at "${at} + ${size}")
  endforeach()
  file(REMOVE "${OUTPUT}.gz")
  file(ARCHIVE_CREATE OUTPUT "${OUTPUT}.gz" PATHS "${joined}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  file(READ "${OUTPUT}.gz" hex HEX)
  file(REMOVE "${joined}" "${OUTPUT}.gz")
  string(LENGTH "${hex}" digits)
  math(EXPR packed "${digits} / 2")
  string(REGEX REPLACE "(................................................................)" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from the files of ${DIR} at build time; do not edit.\n"
    "#include <cstddef>\n#include <string>\n#include <vector>\n\n"
    "#include \"${HEADER}\"\n\n"
    "namespace {\nconst unsigned char kPacked[] = {\n${hex}0};\n"
    "struct Place {\n    const char* path;\n    std::size_t at, size;\n};\n"
    "const Place kPlaces[] = {\n${entries}};\n}  // namespace\n\n"
    "std::vector<${TYPE}> ${FUNCTION}(std::string& text) {\n"
    "    text = ${INFLATE}({kPacked, ${packed}});\n"
    "    std::vector<${TYPE}> files;\n"
    "    for (const Place& p : kPlaces)\n"
    "        files.push_back({p.path, p.at + p.size <= text.size() ? std::string_view(text).substr(p.at, p.size)\n"
    "                                                              : std::string_view()});\n"
    "    return files;\n"
    "}\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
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
