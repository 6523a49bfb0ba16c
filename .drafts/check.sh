#!/bin/sh
# Syntax check of my files against the other engineers' work in progress.
cd /work/wt/v20view
for f in "$@"; do
  /usr/bin/c++ -I/work/wt/v20view -I/work/wt/v20view/build -I/work/wt/d21draw -I/work/wt/d21sheet -I/work/wt/v20tools -I/work/wt/v20cmd -isystem /usr/include/cairo -isystem /usr/include/glib-2.0 -isystem /usr/lib/x86_64-linux-gnu/glib-2.0/include -isystem /usr/include/pixman-1 -isystem /usr/include/freetype2 -isystem /usr/include/libpng16 -Wall -Wextra -std=c++20 -fsyntax-only $f 2>&1 | grep -E 'error|warning' | head -30
done
