#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

// Collects what one logging category writes while it lives; the messages still reach the test log.
class Logboekvanger {
public:
    explicit Logboekvanger(const char* categorie) : m_categorie(categorie) {
        s_actief = this;
        s_vorige = qInstallMessageHandler(&vang);
    }
    ~Logboekvanger() {
        qInstallMessageHandler(s_vorige);
        s_actief = nullptr;
    }
    Logboekvanger(const Logboekvanger&) = delete;
    Logboekvanger& operator=(const Logboekvanger&) = delete;

    bool bevat(const QString& tekst) const {
        return std::any_of(m_berichten.begin(), m_berichten.end(), [&](const QString& b) { return b.contains(tekst); });
    }
    const QStringList& berichten() const { return m_berichten; }
    QString alles() const { return m_berichten.join(u'\n'); }

private:
    static void vang(QtMsgType type, const QMessageLogContext& context, const QString& bericht) {
        if (s_actief && qstrcmp(context.category, s_actief->m_categorie) == 0)
            s_actief->m_berichten.append(bericht);
        if (s_vorige)
            s_vorige(type, context, bericht);
    }
    static inline Logboekvanger* s_actief = nullptr;
    static inline QtMessageHandler s_vorige = nullptr;
    const char* m_categorie;
    QStringList m_berichten;
};
