# Fails when CATALOG, the catalog brought up to date with the code, holds a text without a translation.
# SOURCE is the catalog in the source tree, named in the message.
file(READ ${CATALOG} text)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
       missing "${text}")
list(LENGTH missing count)
if(count GREATER 0)
  set(lines "")
  foreach(entry IN LISTS missing)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${entry}")
    string(APPEND lines "\n  ${source}")
  endforeach()
  message(FATAL_ERROR "${SOURCE}: ${count} text(s) without a translation:${lines}\n"
                      "Run `cmake --build <build> --target update-translations` and translate them.")
endif()
