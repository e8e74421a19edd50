/*
 * Holds the page's current route, logging and announcing only real changes, and converts route
 * URIs to fully encoded text and back.
 */
#include "RouteState.h"

#include "window/WindowLog.h"

#include <QUrl>

namespace torvo {

void RouteState::setRoute(const QString& route) {
    if (route == m_route)
        return;
    m_route = route;
    windowLog("Route changed to: " + route);
    emit routeChanged(route);
}

QString RouteParser::parse(const QUrl& information) {
    return information.toString(QUrl::FullyEncoded);
}

QUrl RouteParser::restore(const QString& route) {
    return QUrl(route);
}

} // namespace torvo
