# One INTERFACE target that every project target links: warnings, Qt strictness, sanitizers.
add_library(nubara_strict INTERFACE)
target_compile_options(nubara_strict INTERFACE -Wall -Wextra -Wpedantic)
if(NUBARA_WERROR)
  target_compile_options(nubara_strict INTERFACE -Werror)
endif()
target_compile_definitions(nubara_strict INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS
  QT_USE_QSTRINGBUILDER)

if(ENABLE_SANITIZERS)
  target_compile_options(nubara_strict INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(nubara_strict INTERFACE -fsanitize=address,undefined)
endif()
