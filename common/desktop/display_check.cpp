/*
 * Builds the one-line no-display message by appending the three parts around fixed Polish text and
 * a final newline.
 */
#include "common/desktop/display_check.h"

namespace vor::desktop {

std::string NoDisplayMessage(std::string_view program, std::string_view problem, std::string_view advice) {
  std::string message(program);
  message += ": brak ekranu (";
  message += problem;
  message += "); ";
  message += advice;
  message += '\n';
  return message;
}

}  // namespace vor::desktop
