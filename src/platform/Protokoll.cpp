/*
 * Sends each message to stderr as one line, flushed by std::endl.
 */
#include "platform/Protokoll.h"

#include <iostream>

namespace win {

void Protokoll(const std::string& zeile) { std::cerr << "quorvane: " << zeile << std::endl; }

}  // namespace win
