#include "core/SecretWipe.h"

#include <cstring>

namespace {
// Not optimised away: the buffer is written through a volatile pointer to the function.
void* (*const volatile zeroes)(void*, int, size_t) = std::memset;
} // namespace

void wipeSecret(QByteArray& secret)
{
    if (secret.isDetached() && !secret.isEmpty())
        zeroes(secret.data(), 0, size_t(secret.size()));
    secret.truncate(0);
}

void wipeSecret(QString& secret)
{
    if (secret.isDetached() && !secret.isEmpty())
        zeroes(secret.data(), 0, size_t(secret.size()) * sizeof(QChar));
    secret.truncate(0);
}
