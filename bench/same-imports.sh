#!/bin/sh
# same-imports.sh <objdump> <dlltool> <ar> <module DLL> <output folder>: the
# sources of a DLL that imports exactly what the module imports, the same
# functions from the same DLLs, and does nothing at load: the platform's
# cheapest load of a DLL of the module's shape, the benchmarks' reference
# for load and link. Writes <output>/SameImports.c and one import library,
# <output>/libsame-imports.a: for each DLL the module imports from, the
# import library that dlltool makes from a .def of its names (plain names:
# the loader binds by the names the module's import table holds, whatever
# their decoration in a compiler's import library), all of them in one
# archive. The C file takes the address of each import's table slot, so
# the linker keeps every one.
set -eu
objdump=$1
dlltool=$2
ar=$3
module=$4
out=$5
mkdir -p "$out"
rm -f "$out"/same-*.def "$out"/libsame-*.a

"$objdump" -p "$module" >"$out/imports.txt"
# "DLL Name: X" opens a DLL's names; each import is "<vma> <hint> <name>".
awk -v out="$out" '
    /^The Import Tables/ { inside = 1; next }
    /^The Export Tables/ { inside = 0 }
    !inside { next }
    /DLL Name:/ {
        n++
        def = out "/same-" n ".def"
        printf "LIBRARY \"%s\"\nEXPORTS\n", $3 > def
        next
    }
    n && /^\t[0-9a-f]+\t/ && NF >= 3 { print $3 >> def; names[++count] = $3 }
    END {
        if (count == 0) { print "same-imports.sh: the module imports nothing" > "/dev/stderr"; exit 1 }
        c = out "/SameImports.c"
        print "/* Written by bench/same-imports.sh from the module'"'"'s import table. */" > c
        for (i = 1; i <= count; i++)
            printf "extern char g_import%d __asm__(\"__imp__%s\");\n", i, names[i] >> c
        print "const void* const g_imports[] = {" >> c
        for (i = 1; i <= count; i++)
            printf "    &g_import%d,\n", i >> c
        print "};" >> c
        printf "const unsigned g_nImports = %d;\n", count >> c
    }' "$out/imports.txt"

# One archive of them all, put together by ar's script, which takes plain
# names: from inside the folder, whatever its path.
cd "$out"
{
    echo "create libsame-imports.a"
    for def in same-*.def; do
        n=${def#same-}
        n=${n%.def}
        "$dlltool" -d "$def" -l "libsame-$n.a"
        echo "addlib libsame-$n.a"
    done
    echo "save"
    echo "end"
} >imports.mri
"$ar" -M <imports.mri
