add_executable(bench_realtime ${CMAKE_CURRENT_LIST_DIR}/bench_realtime.cpp)
target_link_libraries(bench_realtime PRIVATE nubara_realtime benchmark::benchmark nubara_strict)
