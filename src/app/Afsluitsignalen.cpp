#include "app/Afsluitsignalen.h"

#include "platform/Logboek.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe from the handler to the event loop: writing to it is all a handler may safely do.
int g_pijp[2] = {-1, -1};

extern "C" void bijSignaal(int signaal) {
    const int bewaard = errno;
    const unsigned char byte = static_cast<unsigned char>(signaal);
    [[maybe_unused]] const ssize_t n = ::write(g_pijp[1], &byte, 1);
    errno = bewaard;
}

void zetAfhandeling(void (*afhandeling)(int), int vlaggen) {
    struct sigaction actie {};
    actie.sa_handler = afhandeling;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = vlaggen;
    ::sigaction(SIGTERM, &actie, nullptr);
    ::sigaction(SIGHUP, &actie, nullptr);
}

} // namespace

Afsluitsignalen::Afsluitsignalen(std::function<void()> beeindig, QObject* ouder)
    : QObject(ouder), m_beeindig(std::move(beeindig)) {
    if (g_pijp[0] >= 0 || ::pipe2(g_pijp, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcAfsluiten) << "no handling of SIGTERM and SIGHUP";
        return;
    }
    m_melder = new QSocketNotifier(g_pijp[0], QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &Afsluitsignalen::lees);
    // The handler puts itself back to the default: a second signal ends the program at once.
    zetAfhandeling(&bijSignaal, SA_RESTART | SA_RESETHAND);
}

Afsluitsignalen::~Afsluitsignalen() {
    if (!m_melder)
        return;
    zetAfhandeling(SIG_DFL, 0);
    ::close(g_pijp[0]);
    ::close(g_pijp[1]);
    g_pijp[0] = g_pijp[1] = -1;
}

void Afsluitsignalen::lees() {
    unsigned char byte = 0;
    while (::read(g_pijp[0], &byte, 1) == 1)
        if (m_ontvangen == 0)
            m_ontvangen = byte;
    if (m_ontvangen == 0)
        return;
    m_melder->setEnabled(false);
    qCInfo(lcAfsluiten) << "signal" << m_ontvangen << "received: the program ends as at a normal close";
    if (m_beeindig)
        m_beeindig();
}
