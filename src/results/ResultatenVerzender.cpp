#include "results/ResultatenVerzender.h"

#include "results/ResultatenServer.h"

#include <QThread>
#include <QTimer>
#include <memory>

// Lives on the sending thread; the store, the server connection and the timer are made there.
class ResultatenVerzender::Werker : public QObject {
public:
    Werker(ResultatenVerzender* baas, QString map, ResultatenOpslag::Toegang toegang, QString service, int interval)
        : m_baas(baas), m_map(std::move(map)), m_toegang(toegang), m_service(std::move(service)), m_interval(interval) {
    }

    void begin() {
        m_opslag = std::make_unique<ResultatenOpslag>(m_map, ResultatenOpslag::Modus::Schrijven, m_toegang);
        m_server = std::make_unique<ResultatenServer>(m_service);
        m_klok = new QTimer(this);
        m_klok->setInterval(m_interval);
        QObject::connect(m_klok, &QTimer::timeout, this, [this] { verzend(); });
        m_klok->start();
        verzend();
    }

    void verzend() {
        m_baas->m_gevraagd = false;
        const int aantal = m_server->verzend(*m_opslag);
        if (aantal < 0 && m_server->fout() != m_laatsteFout)
            qCWarning(lcResultaten).noquote() << "school server not reached, answers stay pending:" << m_server->fout();
        m_laatsteFout = aantal < 0 ? m_server->fout() : QString();
        Q_EMIT m_baas->verzonden(aantal, m_laatsteFout);
    }

    ResultatenServer* server() const { return m_server.get(); }

    void einde() {
        delete m_klok;
        m_klok = nullptr;
        m_server.reset();
        m_opslag.reset();
    }

private:
    ResultatenVerzender* m_baas;
    QString m_map;
    ResultatenOpslag::Toegang m_toegang;
    QString m_service;
    int m_interval;
    std::unique_ptr<ResultatenOpslag> m_opslag;
    std::unique_ptr<ResultatenServer> m_server;
    QTimer* m_klok = nullptr;
    QString m_laatsteFout;
};

ResultatenVerzender::ResultatenVerzender(const QString& map, ResultatenOpslag::Toegang toegang, const QString& service,
                                         int intervalMs, QObject* ouder)
    : QObject(ouder), m_draad(new QThread), m_werker(new Werker(this, map, toegang, service, intervalMs)) {
    m_draad->setObjectName(QStringLiteral("taalpit-verzender"));
    m_werker->moveToThread(m_draad);
    m_draad->start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->begin(); }, Qt::QueuedConnection);
}

ResultatenVerzender::~ResultatenVerzender() {
    // The connections belong to the thread: close them there.
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->einde(); }, Qt::BlockingQueuedConnection);
    m_draad->quit();
    m_draad->wait();
    delete m_werker;
    delete m_draad;
}

void ResultatenVerzender::verzendNu() {
    if (m_gevraagd.exchange(true))
        return;
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->verzend(); }, Qt::QueuedConnection);
}

void ResultatenVerzender::wisOuderDan(const QDateTime& grens) {
    QMetaObject::invokeMethod(
        m_werker,
        [w = m_werker, grens] {
            if (w->server())
                w->server()->wisOuderDan(grens);
        },
        Qt::QueuedConnection);
}
