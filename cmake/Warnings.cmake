# Warnings are errors on our own code only.
function(templatestory_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
