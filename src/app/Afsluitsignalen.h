#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the program the way its own
// close does: the signal only wakes the event loop, which then calls `beeindig` (leave every event
// loop, so open boxes return, the top-10 and the results store are finished and closed as at a
// normal end). A second signal while that runs ends the program at once. One at a time per process.
class Afsluitsignalen : public QObject {
    Q_OBJECT
public:
    explicit Afsluitsignalen(std::function<void()> beeindig, QObject* ouder = nullptr);
    ~Afsluitsignalen() override;

    // The signal that came in, 0 while none did.
    int ontvangen() const { return m_ontvangen; }

private:
    void lees();

    std::function<void()> m_beeindig;
    QSocketNotifier* m_melder = nullptr;
    int m_ontvangen = 0;
};
