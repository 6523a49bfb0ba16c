# Helpers shared by every folder's CMakeLists.txt.

# wd_add_library(<target> SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# A folder library; its include root is the project root, so headers are included as
# "platform/afx/core/string.h" or "foundation/status.h".
function(wd_add_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
endfunction()

# wd_add_test(<label> SOURCES ... LIBS ... [NAME program] [TIMEOUT seconds])
# One GoogleTest program per folder, named <label>_tests unless NAME says otherwise, its cases
# labelled <label>.
function(wd_add_test label)
    cmake_parse_arguments(ARG "" "TIMEOUT;NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(target ${label}_tests)
    if(ARG_NAME)
        set(target ${ARG_NAME})
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock wd_test_main)
    target_compile_definitions(${target} PRIVATE WD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 WD_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT WIREDRAW_DISPLAY=headless
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# wd_add_bench(<name> SOURCES ... LIBS ...)
function(wd_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_property(GLOBAL APPEND PROPERTY WD_BENCHES bench_${name})
endfunction()

# wd_add_folder_library(<target> [LIBS ...] [PUBLIC_LIBS ...] [EXCLUDE regex])
# The library of a whole folder: every .cpp below it (a subfolder with a CMakeLists.txt of its
# own is left to that file).
function(wd_add_folder_library target)
    cmake_parse_arguments(ARG "" "EXCLUDE" "LIBS;PUBLIC_LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    wd_add_library(${target} SOURCES ${sources} LIBS ${ARG_LIBS} PUBLIC_LIBS ${ARG_PUBLIC_LIBS})
endfunction()

# wd_add_folder_test(<label> LIBS ... [NAME program] [TIMEOUT seconds])
# The test program of a folder under tests/: every .cpp in that folder.
function(wd_add_folder_test label)
    cmake_parse_arguments(ARG "" "TIMEOUT;NAME" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(extra "")
    if(ARG_TIMEOUT)
        list(APPEND extra TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_NAME)
        list(APPEND extra NAME ${ARG_NAME})
    endif()
    wd_add_test(${label} SOURCES ${sources} LIBS ${ARG_LIBS} ${extra})
endfunction()

# wd_add_fuzz(<name> SOURCES ... LIBS ... [SEEDS ...])
# The libFuzzer program fuzz_<name>, built only with -DWD_FUZZ=ON (clang), where every library it
# links is instrumented. SEEDS are the sources of fuzz_<name>_seeds, which writes the target's seed
# corpus into the folder it is given; it links LIBS too. See fuzz/README.md.
function(wd_add_fuzz name)
    if(NOT WD_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(wd_fuzz fuzz_${name})
    set(seeds "-")
    if(ARG_SEEDS)
        add_executable(fuzz_${name}_seeds ${ARG_SEEDS})
        target_link_libraries(fuzz_${name}_seeds PRIVATE ${ARG_LIBS})
        add_dependencies(wd_fuzz fuzz_${name}_seeds)
        set(seeds "$<TARGET_FILE:fuzz_${name}_seeds>")
    endif()
    set_property(GLOBAL APPEND PROPERTY WD_FUZZ_LINES "${name} $<TARGET_FILE:fuzz_${name}> ${seeds}")
endfunction()

# wd_write_fuzz_list(<file>)
# One line per fuzz target: its name, its program and its seed writer ("-" when it has none);
# fuzz/run.sh reads it.
function(wd_write_fuzz_list file)
    get_property(lines GLOBAL PROPERTY WD_FUZZ_LINES)
    list(JOIN lines "\n" content)
    file(GENERATE OUTPUT ${file} CONTENT "${content}\n")
endfunction()

# wd_add_editor_folder([EXCLUDE regex])
# The front end is one library, wd_editor, made in app/CMakeLists.txt; each of its folders (app/,
# documents/, views/, params/, dialogs/) adds every .cpp below it with this call.
function(wd_add_editor_folder)
    cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    target_sources(wd_editor PRIVATE ${sources})
endfunction()
