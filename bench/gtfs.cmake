pkg_check_modules(NUBARA_BENCH_LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
add_executable(bench_gtfs ${CMAKE_CURRENT_LIST_DIR}/bench_gtfs.cpp)
target_include_directories(bench_gtfs PRIVATE ${PROJECT_SOURCE_DIR}/tests/gtfs)
target_compile_definitions(bench_gtfs PRIVATE NUBARA_GTFS_SAMPLE="${PROJECT_SOURCE_DIR}/tests/data/gtfs-jp-sample.zip")
target_link_libraries(bench_gtfs PRIVATE nubara_gtfs PkgConfig::NUBARA_BENCH_LIBZIP benchmark::benchmark
  nubara_strict)
