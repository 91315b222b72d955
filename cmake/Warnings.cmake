# Project-wide compile options, applied to every target through tesvi_options.
add_library(tesvi_options INTERFACE)
target_compile_options(tesvi_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(TESVI_WERROR)
  target_compile_options(tesvi_options INTERFACE -Werror)
endif()
if(TESVI_SANITIZE)
  target_compile_options(tesvi_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tesvi_options INTERFACE -fsanitize=address,undefined)
endif()
if(TESVI_TSAN)
  target_compile_options(tesvi_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tesvi_options INTERFACE -fsanitize=thread)
endif()
