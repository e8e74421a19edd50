#pragma once

#include <QObject>
#include <QString>

namespace torvo {

// The one current route of a page, shared by the platform's route information, the page's "route"
// attribute and the store. Listeners hear of real changes only.
class RouteState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)
public:
    explicit RouteState(QObject* parent = nullptr) : QObject(parent) {}

    const QString& route() const { return m_route; }
    void setRoute(const QString& route);

signals:
    void routeChanged(const QString& route);

private:
    QString m_route;
};

// Route information (a URI) to route text and back.
struct RouteParser {
    static QString parse(const QUrl& information);
    static QUrl restore(const QString& route);
};

} // namespace torvo
