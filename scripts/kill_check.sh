#!/usr/bin/env bash
# Kills the game at each system call of a save and checks that the file on disk is then a whole
# version, old or new, never empty and never half; then fills the disk at the save's write and
# checks that the game says so and keeps a whole file. Done for the preferences (an autoplay that writes its
# records over an older file, and one with no file yet) and for the authoring mode's layouts
# (two saves of an edited layout and its copy).
#
# A dry run under strace finds the save's calls: openat, write, fsync, link and rename on the
# save's files, the first two of each. Then, for each, a run with
# "strace -e inject=CALL:signal=SIGKILL:when=N" dies right there, and one with
# "inject=write:error=ENOSPC" finds the disk full.
#   scripts/kill_check.sh BINARY        (make soak runs it with its sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:?usage: kill_check.sh BINARY}")

if ! command -v strace >/dev/null 2>&1; then
    echo "kill check: needs strace (the Debian package strace; make soak installs it): skipped"
    exit 0
fi
if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "kill check: strace cannot trace here (ptrace not permitted): skipped"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# LeakSanitizer cannot run under ptrace: the leaks are the autoplay sweep's to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
traced="openat,write,fsync,link,rename,renameat,renameat2,close"
failed=0
checked=0

# Prints "CALL N" for the save's calls in a strace -f log: N counts that call's invocations by
# the same thread (as strace's when= does), the first two of each call touching PREFIX.
save_calls() {
    python3 - "$1" "$2" <<'EOF'
import re, sys
log, prefix = sys.argv[1], sys.argv[2]
folder = prefix.rsplit("/", 1)[0]
line_re = re.compile(r"^(\d+) +(\w+)\((.*)\) += (-?\d+)")
pending, counts, save_fds, taken = {}, {}, {}, {}
for raw in open(log, errors="replace"):
    raw = raw.rstrip("\n")
    m = re.match(r"^(\d+) +(.*) <unfinished \.\.\.>$", raw)
    if m:
        pending[m.group(1)] = m.group(2)
        continue
    m = re.match(r"^(\d+) +<\.\.\. \w+ resumed>(.*)$", raw)
    if m:
        raw = m.group(1) + " " + pending.pop(m.group(1), "") + m.group(2)
    m = line_re.match(raw)
    if not m:
        continue
    pid, call, args, ret = m.group(1), m.group(2), m.group(3), int(m.group(4))
    key = (pid, call)
    counts[key] = counts.get(key, 0) + 1
    fds = save_fds.setdefault(pid, set())
    paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
    fd = args.split(",", 1)[0].strip()
    ours = False
    if call == "openat" and paths:
        path = paths[0]
        writing = "O_WRONLY" in args or "O_RDWR" in args
        ours = (path.startswith(prefix) and writing and not path.endswith(".lock")) or \
               (path == folder and "O_DIRECTORY" in args)
        if ours and ret >= 0:
            fds.add(str(ret))
    elif call in ("write", "fsync"):
        ours = fd in fds
    elif call == "close":
        fds.discard(fd)
    elif call in ("link", "rename", "renameat", "renameat2"):
        ours = any(p.startswith(prefix) for p in paths)
    if ours and call != "close":
        taken.setdefault(call, [])
        if len(taken[call]) < 2:
            taken[call].append(counts[key])
for call, ordinals in taken.items():
    for n in ordinals:
        print(call, n)
EOF
}

# Whether FILE is a whole preferences file holding every key of OLD (an empty OLD: any whole one).
whole_prefs() {
    python3 - "$1" "$2" <<'EOF'
import json, sys
path, old = sys.argv[1], sys.argv[2]
try:
    doc = json.load(open(path))
except Exception as e:
    print("not whole:", e); sys.exit(1)
if not isinstance(doc, dict):
    print("not an object"); sys.exit(1)
if old:
    lost = [k for k in json.load(open(old)) if k not in doc]
    if lost:
        print("lost", lost[:3]); sys.exit(1)
EOF
}

# Runs the command under strace, killed at invocation N of CALL; prints its status (137 when
# the kill came), keeping the shell's "Killed" notice out of the report.
killed_at() {  # killed_at CALL N COMMAND...
    local call=$1 n=$2
    shift 2
    (strace -f -qq -o /dev/null -e inject="$call:signal=SIGKILL:when=$n" "$@" >/dev/null 2>&1; echo $?) 2>/dev/null
}

report() {  # report OK|FAIL WHAT [WHY]
    checked=$((checked + 1))
    if [ "$1" = OK ]; then
        echo "ok   $2"
    else
        echo "FAIL $2: $3"
        failed=$((failed + 1))
    fi
}

# ---- preferences ----

# The game's own reader must find the file whole too (a damaged one is kept aside and named).
reads_clean() {
    local out
    out=$("$bin" --headless --frames 1 --prefs "$1" 2>&1 || true)
    ! grep -q "damaged" <<<"$out"
}

prefs_case() {  # prefs_case NAME WITH_OLD_FILE
    local name=$1 with_old=$2 dir="$work/prefs-$2"
    mkdir -p "$dir"
    local start="$dir/start.json" old=""
    if [ "$with_old" = 1 ]; then
        "$bin" --headless --autoplay --theme 0 --level 0 --seed 1 --prefs "$start" >/dev/null 2>&1
        rm -f "$start.bak" "$start.lock"
        old="$start"
    fi
    local run=(--headless --autoplay --theme 0 --level 1 --seed 2)
    local p="$dir/p.json"
    reset() { rm -f "$p" "$p".*; if [ -n "$old" ]; then cp "$old" "$p"; fi; }
    reset
    strace -f -qq -o "$dir/dry.log" -e trace="$traced" "$bin" "${run[@]}" --prefs "$p" >"$dir/dry.out" 2>&1 ||
        { report FAIL "preferences, $name" "the dry run failed: $(tail -1 "$dir/dry.out")"; return; }
    local points
    points=$(save_calls "$dir/dry.log" "$p")
    [ -n "$points" ] || { report FAIL "preferences, $name" "the dry run made no save"; return; }
    while read -r call n; do
        reset
        local status
        status=$(killed_at "$call" "$n" "$bin" "${run[@]}" --prefs "$p")
        local what="preferences, $name: killed at $call #$n"
        if [ "$status" -ne 137 ]; then
            report FAIL "$what" "not killed there (status $status)"
        elif [ ! -e "$p" ] && [ -z "$old" ]; then
            report OK "$what (no file yet)"
        elif ! why=$(whole_prefs "$p" "$old"); then
            report FAIL "$what" "$p $why"
        elif [ -e "$p.bak" ] && ! why=$(whole_prefs "$p.bak" ""); then
            report FAIL "$what" "the backup $why"
        elif ! reads_clean "$p"; then
            report FAIL "$what" "the game finds it damaged"
        else
            report OK "$what"
        fi
    done <<<"$points"

    # A full disk at the save's write: the game says so and plays on; the save is tried again
    # at the next frame's end (and then works), so the file is the old one or a whole new one.
    [ -n "$old" ] || return 0
    local write
    write=$(awk '$1 == "write" { print $2; exit }' <<<"$points")
    reset
    local out status=0
    out=$(strace -f -qq -o /dev/null -e inject="write:error=ENOSPC:when=$write" \
        "$bin" "${run[@]}" --prefs "$p" 2>&1) || status=$?
    local what="preferences, $name: no space left at write #$write"
    if [ "$status" -ne 0 ]; then
        report FAIL "$what" "status $status"
    elif ! why=$(whole_prefs "$p" "$old"); then
        report FAIL "$what" "$p $why"
    elif ! grep -q "cannot be saved" <<<"$out"; then
        report FAIL "$what" "nothing said"
    else
        report OK "$what ($(cmp -s "$p" "$old" && echo "the old file kept" || echo "saved again after it"))"
    fi
}

# ---- layouts ----

layout_case() {
    local dir="$work/layout"
    mkdir -p "$dir"
    "$bin" --export-levels "$dir/levels" >/dev/null
    local old="$dir/levels/challenge/000.txt"
    local edit="name edit; load; tap Cell_0003; key Right; save"
    local run=(--headless --frames 240 --prefs prefs.json)
    local play="$dir/play"
    reset() { rm -rf "$play"; mkdir -p "$play/mjdef"; cp "$old" "$play/mjdef/edit.txt"; }
    # The versions a save writes: after the first save, and after the second.
    reset
    (cd "$play" && "$bin" "${run[@]}" --author-script "$edit" >/dev/null 2>&1)
    cp "$play/mjdef/edit.txt" "$dir/v1.txt"
    local script="$edit; key Right; save"
    reset
    (cd "$play" && "$bin" "${run[@]}" --author-script "$script" >/dev/null 2>&1)
    cp "$play/mjdef/edit.txt" "$dir/v2.txt"
    if cmp -s "$dir/v1.txt" "$old" || cmp -s "$dir/v2.txt" "$dir/v1.txt"; then
        report FAIL "layouts" "the saves changed nothing: nothing to check"
        return
    fi
    is_version() { cmp -s "$1" "$old" || cmp -s "$1" "$dir/v1.txt" || cmp -s "$1" "$dir/v2.txt"; }

    reset
    (cd "$play" && strace -f -qq -o "$dir/dry.log" -e trace="$traced" "$bin" "${run[@]}" --author-script "$script" \
        >"$dir/dry.out" 2>&1) || { report FAIL "layouts" "the dry run failed: $(tail -1 "$dir/dry.out")"; return; }
    local points
    points=$(save_calls "$dir/dry.log" "$(realpath "$play")/mjdef/")
    [ -n "$points" ] || points=$(save_calls "$dir/dry.log" "mjdef/")
    [ -n "$points" ] || { report FAIL "layouts" "the dry run made no save"; return; }
    while read -r call n; do
        reset
        local status
        status=$(cd "$play" && killed_at "$call" "$n" "$bin" "${run[@]}" --author-script "$script")
        local what="layouts: killed at $call #$n"
        if [ "$status" -ne 137 ]; then
            report FAIL "$what" "not killed there (status $status)"
        elif ! is_version "$play/mjdef/edit.txt"; then
            report FAIL "$what" "mjdef/edit.txt is no whole version ($(wc -c <"$play/mjdef/edit.txt") bytes)"
        elif [ -e "$play/mjdef/mjdefs.txt" ] && ! is_version "$play/mjdef/mjdefs.txt"; then
            report FAIL "$what" "mjdef/mjdefs.txt is no whole version"
        else
            report OK "$what"
        fi
    done <<<"$points"

    local write
    write=$(awk '$1 == "write" { print $2; exit }' <<<"$points")
    reset
    local out status=0
    out=$(cd "$play" && strace -f -qq -o /dev/null -e inject="write:error=ENOSPC:when=$write" \
        "$bin" "${run[@]}" --author-script "$edit" 2>&1) || status=$?
    local what="layouts: no space left at write #$write"
    if [ "$status" -ne 0 ]; then
        report FAIL "$what" "status $status"
    elif ! cmp -s "$play/mjdef/edit.txt" "$old"; then
        report FAIL "$what" "the old layout was not kept"
    elif ! grep -q "not saved" <<<"$out"; then
        report FAIL "$what" "nothing said"
    else
        report OK "$what"
    fi
}

prefs_case "over an older file" 1
prefs_case "the first file" 0
layout_case
echo "kill check: $((checked - failed))/$checked clean"
[ "$failed" -eq 0 ]
