/*
 * Stores the error number beside the message that std::runtime_error keeps.
 */
#include "toolkit/EInOutError.h"

EInOutError::EInOutError(int32_t errorCode, const std::string &message)
    : std::runtime_error(message)
    , errorCode_(errorCode)
{
}
