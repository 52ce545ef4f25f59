add_executable(bench_core ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp)
target_include_directories(bench_core PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
target_link_libraries(bench_core PRIVATE nubara_core benchmark::benchmark nubara_strict)
