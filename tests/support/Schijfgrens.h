#pragma once

#include <csignal>
#include <sys/resource.h>

// While this lives, no file of this process can grow beyond `bytes`: a write past the limit
// fails with EFBIG as a write to a full disk fails with ENOSPC (a short write, then an error),
// without a real small file system. The signal the kernel sends on such a write is ignored.
class Schijfgrens {
public:
    explicit Schijfgrens(rlim_t bytes) {
        m_signaal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_vorige);
        rlimit grens = m_vorige;
        grens.rlim_cur = bytes;
        m_gezet = ::setrlimit(RLIMIT_FSIZE, &grens) == 0;
    }
    ~Schijfgrens() {
        ::setrlimit(RLIMIT_FSIZE, &m_vorige);
        std::signal(SIGXFSZ, m_signaal);
    }
    Schijfgrens(const Schijfgrens&) = delete;
    Schijfgrens& operator=(const Schijfgrens&) = delete;

    bool gezet() const { return m_gezet; }

private:
    rlimit m_vorige{};
    void (*m_signaal)(int) = nullptr;
    bool m_gezet = false;
};
