add_executable(bench_controls ${CMAKE_CURRENT_LIST_DIR}/bench_controls.cpp)
target_link_libraries(bench_controls PRIVATE nubara_controls benchmark::benchmark nubara_strict)
