#include "results/ResultatenVerzender.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>

// What the sending thread shares with the object that made it. A thread left behind at exit
// finds `baas` empty and emits nothing.
struct ResultatenVerzender::Gedeeld {
    std::mutex slot;
    ResultatenVerzender* baas = nullptr;
    std::atomic<bool> gevraagd{false};
};

// Lives on the sending thread; the store, the server connection and the timer are made there.
class ResultatenVerzender::Werker : public QObject {
public:
    Werker(QString map, ResultatenOpslag::Toegang toegang, QString service, int interval,
           ResultatenServer::Termijnen termijnen, std::shared_ptr<ServerWachter> wachter,
           std::shared_ptr<Gedeeld> gedeeld)
        : m_map(std::move(map)), m_toegang(toegang), m_service(std::move(service)), m_interval(interval),
          m_termijnen(termijnen), m_wachter(std::move(wachter)), m_gedeeld(std::move(gedeeld)) {}

    void begin() {
        m_opslag = std::make_unique<ResultatenOpslag>(m_map, ResultatenOpslag::Modus::Schrijven, m_toegang);
        m_server = std::make_unique<ResultatenServer>(m_service, m_termijnen, m_wachter);
        m_klok = new QTimer(this);
        m_klok->setInterval(m_interval);
        QObject::connect(m_klok, &QTimer::timeout, this, [this] { verzend(); });
        m_klok->start();
        verzend();
    }

    void verzend() {
        m_gedeeld->gevraagd = false;
        if (!m_server || m_wachter->gestopt())
            return;
        const int aantal = m_server->verzend(*m_opslag);
        if (aantal < 0 && m_server->fout() != m_laatsteFout)
            qCWarning(lcResultaten).noquote() << "school server not reached, answers stay pending:" << m_server->fout();
        m_laatsteFout = aantal < 0 ? m_server->fout() : QString();
        std::lock_guard slot(m_gedeeld->slot);
        if (m_gedeeld->baas)
            Q_EMIT m_gedeeld->baas->verzonden(aantal, m_laatsteFout);
    }

    // The connections belong to this thread: close them here, then end the thread.
    void einde() {
        delete m_klok;
        m_klok = nullptr;
        m_server.reset();
        m_opslag.reset();
        QThread::currentThread()->quit();
    }

private:
    QString m_map;
    ResultatenOpslag::Toegang m_toegang;
    QString m_service;
    int m_interval;
    ResultatenServer::Termijnen m_termijnen;
    std::shared_ptr<ServerWachter> m_wachter;
    std::shared_ptr<Gedeeld> m_gedeeld;
    std::unique_ptr<ResultatenOpslag> m_opslag;
    std::unique_ptr<ResultatenServer> m_server;
    QTimer* m_klok = nullptr;
    QString m_laatsteFout;
};

ResultatenVerzender::ResultatenVerzender(const QString& map, ResultatenOpslag::Toegang toegang, const QString& service,
                                         int intervalMs, QObject* ouder, ResultatenServer::Termijnen termijnen)
    : QObject(ouder), m_draad(new QThread), m_wachter(std::make_shared<ServerWachter>()),
      m_gedeeld(std::make_shared<Gedeeld>()) {
    m_gedeeld->baas = this;
    m_werker = new Werker(map, toegang, service, intervalMs, termijnen, m_wachter, m_gedeeld);
    m_draad->setObjectName(QStringLiteral("taalpit-verzender"));
    m_werker->moveToThread(m_draad);
    m_draad->start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->begin(); }, Qt::QueuedConnection);
}

ResultatenVerzender::~ResultatenVerzender() {
    // After the flush under way (if any) the thread closes its connections and ends; a flush
    // that waits on a silent server is cut off. Nothing more is emitted from here on.
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->einde(); }, Qt::QueuedConnection);
    const bool geeindigd = ServerWachter::beeindig(m_draad, *m_wachter, std::chrono::milliseconds(geduldMs));
    {
        std::lock_guard slot(m_gedeeld->slot);
        m_gedeeld->baas = nullptr;
    }
    if (!geeindigd) {
        // Left behind while still connecting, with its objects.
        qCWarning(lcResultaten) << "answers not yet sent stay pending in the local store until the next run";
        return;
    }
    delete m_werker;
    delete m_draad;
}

void ResultatenVerzender::verzendNu() {
    if (m_gedeeld->gevraagd.exchange(true))
        return;
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->verzend(); }, Qt::QueuedConnection);
}
