# Nearly every source file reads these, so each target compiles them once.
set(FIESTORA_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory> <optional> <ranges> <set>
    <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <nlohmann/json.hpp>)

# Every source file below `folder`; adding a component needs no change to the build.
function(fiestora_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# fiestora_layer(<name> <folder> [PUBLIC <layers below>...] [PRIVATE <libraries that it wraps>...])
function(fiestora_layer name folder)
    cmake_parse_arguments(arg "" "" "PUBLIC;PRIVATE" ${ARGN})
    fiestora_sources(sources ${folder})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC fmt::fmt nlohmann_json::nlohmann_json ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} PRIVATE ${FIESTORA_COMMON_HEADERS})
endfunction()
