# Writes the simple upper-case mapping of every UTF-16 code unit that has one, from Unicode's
# UnicodeData.txt, as initialisers "{0xLOWER, 0xUPPER}," one a line:
#   cmake -DSOURCE=UnicodeData.txt -DOUTPUT=upper_case_table.inc -P upper_case_table.cmake
# Field 12 of a line is the simple upper-case mapping; code points and mappings beyond the
# Basic Multilingual Plane are left out, since names compare unit by unit.
file(READ "${SOURCE}" data)
# Semicolons separate CMake list items: the fields are taken apart on commas instead.
string(REPLACE ";" "," data "${data}")
string(REPEAT "[^,\n]*," 11 middle)
string(REGEX MATCHALL "(^|\n)[0-9A-F][0-9A-F][0-9A-F][0-9A-F],${middle}[0-9A-F][0-9A-F][0-9A-F][0-9A-F],"
       lines "${data}")
get_filename_component(source_name "${SOURCE}" NAME)
set(out "// Generated from ${source_name} by platform/ole/upper_case_table.cmake.\n")
set(count 0)
foreach(line IN LISTS lines)
    string(REGEX MATCH "([0-9A-F]+),${middle}([0-9A-F]+),$" match "${line}")
    string(APPEND out "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count LESS 1000)
    message(FATAL_ERROR "${SOURCE} gave only ${count} upper-case mappings")
endif()
file(WRITE "${OUTPUT}.tmp" "${out}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
