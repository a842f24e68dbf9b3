#!/bin/sh
# Keeps the host reference page honest: every row of its record tables
# (offset, width, type, field, in order) must match the record as the
# contract headers declare it, each table must cover its whole record, and
# every record with asserted offsets must have its table; every relative
# link of the page must lead to a file of the tree. The headers are
# read by a small declaration reader, which is first checked against the
# headers' own static_asserts, so a declaration it cannot read fails the
# check instead of passing unseen.
#
# usage: check-host-reference.sh <page.md> <contract directory>
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 <page.md> <contract directory>" >&2
    exit 2
fi
page=$1
contract=$2
if [ ! -f "$page" ]; then
    echo "$0: no page at $page" >&2
    exit 2
fi
set -- "$contract"/*.h
if [ ! -f "$1" ]; then
    echo "$0: no headers in $contract" >&2
    exit 2
fi

status=0
dir=$(dirname "$page")
for target in $(grep -o '](\.\./[^)#]*' "$page" | sed 's/^](//' | sort -u); do
    if [ ! -e "$dir/$target" ]; then
        echo "host reference: the link $target leads to no file" >&2
        status=1
    fi
done

awk -v page="$page" '
function fail(msg) { print "host reference: " msg > "/dev/stderr"; failures++ }
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function roundup(n, a) { return int((n + a - 1) / a) * a }
function elementwidth(t) {
    if (t ~ /\*$/) return 4
    if (t == "char" || t == "int8_t" || t == "uint8_t" || t == "BYTE") return 1
    if (t == "int16_t" || t == "uint16_t" || t == "WORD") return 2
    if (t == "int32_t" || t == "uint32_t" || t == "int" || t == "long" || t == "DWORD" ||
        t == "CString" || t == "DataTransferProc") return 4
    return 0
}
# Pass 1: the headers. A member is a line "type name;" or "type name[N];"
# inside "struct X {" ... "};"; functions, statics and access labels are
# not members.
FILENAME != page && /^(struct|class)[ \t]+[A-Za-z_][A-Za-z_0-9]*[^;]*\{[ \t]*$/ {
    record = $2; offset = 0; maxalign = 1; count[record] = 0; next
}
FILENAME != page && record != "" && /^\};/ {
    size[record] = roundup(offset, maxalign); record = ""; next
}
FILENAME != page && record != "" {
    line = $0
    sub(/\/\/.*/, "", line)
    line = trim(line)
    if (line !~ /;$/ || line ~ /[(=]/ || line ~ /^static[ \t]/) next
    sub(/[ \t]*;$/, "", line)
    n = 1
    if (match(line, /\[[0-9]+\]$/)) {
        n = substr(line, RSTART + 1, RLENGTH - 2) + 0
        line = substr(line, 1, RSTART - 1)
    }
    k = split(line, word, /[ \t]+/)
    name = word[k]; type = word[1]
    for (i = 2; i < k; i++) type = type " " word[i]
    while (name ~ /^\*/) { type = type "*"; name = substr(name, 2) }
    w = elementwidth(type)
    if (w == 0) { fail(FILENAME ": cannot size the member type \"" type "\" of " record "." name); next }
    offset = roundup(offset, w)
    if (w > maxalign) maxalign = w
    count[record]++
    member[record, count[record]] = name
    moffset[record, name] = offset
    mwidth[record, name] = w * n
    mtype[record, name] = (n > 1 || $0 ~ /\]/) ? type "[" n "]" : type
    offset += w * n
    next
}
FILENAME != page && /static_assert\(offsetof\(/ {
    s = $0; sub(/.*offsetof\(/, "", s)
    r = s; sub(/,.*/, "", r); r = trim(r)
    f = s; sub(/^[^,]*,/, "", f); sub(/\).*/, "", f); f = trim(f)
    v = s; sub(/^[^=]*==[ \t]*/, "", v); sub(/[^0-9].*/, "", v)
    asserted[r] = 1
    if (!((r, f) in moffset))
        fail(FILENAME ": the reader found no member " r "." f " (asserted at " v ")")
    else if (moffset[r, f] != v + 0)
        fail(FILENAME ": the reader puts " r "." f " at " moffset[r, f] ", the header asserts " v)
    next
}
FILENAME != page && /static_assert\(sizeof\([A-Za-z_][A-Za-z_0-9]*\)/ {
    s = $0; sub(/.*sizeof\(/, "", s)
    r = s; sub(/\).*/, "", r)
    v = s; sub(/^[^=]*==[ \t]*/, "", v); sub(/[^0-9].*/, "", v)
    if (r in count && size[r] != v + 0)
        fail(FILENAME ": the reader sizes " r " at " size[r] ", the header asserts " v)
    next
}
# Pass 2: the page. A record table starts with "| offset | width |" under a
# heading that names the record in backticks and its size in bytes.
FILENAME == page && /^#/ { heading = $0; next }
FILENAME == page && /^\|[ \t]*offset[ \t]*\|[ \t]*width[ \t]*\|/ {
    closetable()
    table = heading; sub(/^[^`]*`/, "", table); sub(/`.*/, "", table)
    if (!(table in count)) { fail("page line " FNR ": the table under \"" heading "\" names no contract record"); table = ""; next }
    tables[table]++
    headsize = heading; sub(/.*\(/, "", headsize); sub(/ bytes\).*/, "", headsize)
    if (headsize + 0 != size[table])
        fail("page line " FNR ": the heading gives " table " " headsize " bytes, the header " size[table])
    row = 0; intable = 1; next
}
FILENAME == page && intable && /^\|[ \t]*-/ { next }
FILENAME == page && intable && /^\|/ {
    split($0, cell, "|")
    o = trim(cell[2]); w = trim(cell[3]); t = trim(cell[4]); f = trim(cell[5])
    gsub(/`/, "", t); gsub(/`/, "", f)
    row++
    if (row > count[table]) { fail("page line " FNR ": " table " has only " count[table] " members, the page lists " f " besides"); next }
    want = member[table, row]
    if (f != want) { fail("page line " FNR ": row " row " of " table " is " f ", the header has " want); next }
    if (o != moffset[table, want] "") fail("page line " FNR ": " table "." want " at offset " o ", the header " moffset[table, want])
    if (w != mwidth[table, want] "") fail("page line " FNR ": " table "." want " " w " wide, the header " mwidth[table, want])
    if (t != mtype[table, want]) fail("page line " FNR ": " table "." want " of type " t ", the header " mtype[table, want])
    next
}
FILENAME == page && intable { closetable(); next }
function closetable() {
    if (intable && table != "" && row < count[table])
        fail("the page lists " row " of the " count[table] " members of " table " (the next is " member[table, row + 1] ")")
    intable = 0
}
END {
    closetable()
    for (r in asserted) {
        if (!(r in tables)) fail("the page has no table for " r)
        else if (tables[r] > 1) fail("the page has " tables[r] " tables for " r)
        checked++
    }
    if (checked == 0) fail("no record with asserted offsets found in the headers")
    if (failures) { print failures " difference(s) between the page and the contract headers" > "/dev/stderr"; exit 1 }
    print "host reference: " checked " record tables match the contract headers"
}
' "$@" "$page" || status=1
exit $status
