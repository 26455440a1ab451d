# How a folder becomes a library or a program. Sources are found by their place, not listed.

set(MORVEK_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <span> <unordered_map> <vector>
    <QApplication> <QBoxLayout> <QDialog> <QEvent> <QFile> <QHash> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
    <QPointer> <QString> <QStringList> <QWidget>)

add_library(morvek_base INTERFACE)
target_include_directories(morvek_base INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(morvek_base INTERFACE Qt6::Widgets Threads::Threads)

# A target whose only product is a precompiled header for others to reuse.
function(morvek_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE morvek_base)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

morvek_precompiled_header(morvek_pch ${MORVEK_COMMON_HEADERS})

# Adds every folder at or below `root` that has a CMakeLists.txt.
function(morvek_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Gives `target` the sources of the current folder and its sub-folders, less those named in EXCLUDE.
function(morvek_use_folder target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PCH" "USES;EXCLUDE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PUBLIC morvek_base ${ARG_USES})
    morvek_reuse_header(${target} ${ARG_PCH})
    # moc reads only our own headers, so it need not wait for the libraries below.
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()

function(morvek_reuse_header target header)
    # The header is compiled as position-independent library code, and must be used the same way.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fPIC)
    target_precompile_headers(${target} REUSE_FROM ${header})
endfunction()

# morvek_library(NAME [USES lib...] [EXCLUDE file...])
function(morvek_library name)
    add_library(${name} STATIC)
    morvek_use_folder(${name} PCH morvek_pch ${ARGN})
endfunction()

# morvek_lookup_order(TARGET): names Qt and the C++ and C run-time libraries first among the program's libraries.
# The dynamic loader looks up each symbol of every library in that order, at start and whenever a plugin or module is
# loaded; most of them live there, so the lookups no longer pass through the few libraries of our own choice first.
# The sanitizers' run-time library must stay first, so their builds keep the order that the linker gives.
function(morvek_lookup_order target)
    if(NOT MORVEK_SANITIZERS)
        target_link_options(${target} PRIVATE -Wl,--push-state,--no-as-needed $<TARGET_FILE:Qt6::Widgets>
            $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Core> -l:libstdc++.so.6 -l:libm.so.6 -l:libgcc_s.so.1
            -l:libc.so.6 -Wl,--pop-state)
    endif()
endfunction()

# morvek_program(NAME [USES lib...] [EXCLUDE file...])
function(morvek_program name)
    add_executable(${name})
    morvek_use_folder(${name} PCH morvek_pch ${ARGN})
    morvek_lookup_order(${name})
endfunction()

# morvek_benchmark(NAME [USES lib...]): the program bench-NAME, which `scripts/bench NAME` runs.
function(morvek_benchmark name)
    morvek_program(bench-${name} ${ARGN})
    target_link_libraries(bench-${name} PRIVATE bench_support)
endfunction()

# morvek_fuzzer(NAME [USES lib...]): the program fuzz-NAME, seeded from the folder's `seeds`.
function(morvek_fuzzer name)
    morvek_program(fuzz-${name} ${ARGN})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# morvek_program_module(TARGET ENTRY): a module of the program's own (see platform/system/ProgramModule.h), built
# beside the program and installed with it. Only its entry function is exported; a version script keeps the rest
# local, where hidden visibility would part the module's code from the precompiled header that it shares.
function(morvek_program_module target entry)
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
    file(WRITE ${exports} "{ global: ${entry}; local: *; };\n")
    set_target_properties(${target} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
        LINK_DEPENDS ${exports})
    target_link_options(${target} PRIVATE -Wl,--version-script=${exports})
    # The module is loaded lazily bound, so a function that no library gives would fail only when first called. The
    # sanitizers' run-time library is the program's, and not the module's.
    if(NOT MORVEK_SANITIZERS)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION .)
endfunction()
