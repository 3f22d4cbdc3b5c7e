#pragma once

#include <sys/resource.h>

// Makes every file write of this process fail once a file would grow beyond `bytes` (the
// limit applies to the superuser too), so that a test can let a settings write fail part way
// through a handler. The old limit comes back when the object goes.
class WriteLimit
{
public:
    explicit WriteLimit(rlim_t bytes);
    ~WriteLimit();

    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
