/*
 * Builds a failure from an errno value and the C library's text.
 */
#include "platform/Status.h"

#include <cstring>

Status Status::fromErrno(int error)
{
    return failed(error, QString::fromLocal8Bit(std::strerror(error)));
}
