/*
 * Compares the surface's metrics with the store's at each update and forwards each difference to
 * the sink. Sizes go at once while the store is unregistered and through the single-shot debounce
 * timer afterwards. Brightness goes at once, and media changes pass a throttle timed by the
 * injectable clock.
 */
#include "PageMedia.h"

#include "WindowLog.h"
#include "WindowManager.h"

#include <QDateTime>
#include <QLocale>

namespace torvo {
namespace {
QString sizeText(const QSizeF& s) {
    return QString("Size(%1, %2)")
        .arg(QString::number(s.width(), 'f', 1), QString::number(s.height(), 'f', 1));
}
} // namespace

PageMedia::PageMedia(PageMediaSink* sink, WindowManager* window, Clock clock, QObject* parent)
    : QObject(parent), m_sink(sink), m_window(window), m_clock(std::move(clock)) {
    if (!m_clock)
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(sizeDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &PageMedia::sendSize);
}

void PageMedia::sendSize() {
    windowLog("Send current size to reducer: " + sizeText(m_pendingSize));
    std::optional<wm::WindowMediaData> data;
    if (m_window)
        data = m_window->mediaData();
    m_sink->pageSizeChanged(m_pendingSize, data);
}

void PageMedia::update(const SurfaceMetrics& surface, const PageMediaState& store) {
    if (surface.size.width() != store.size.width() ||
        surface.size.height() != store.size.height()) {
        m_pendingSize = surface.size;
        if (store.isRegistered) {
            // Restarting the timer pushes the report back 250 ms, and sendSize then sends
            // m_pendingSize, so only the last size of a burst is reported.
            m_debounce.start();
        } else {
            // Stopping drops any debounced report, so an older size cannot follow this immediate
            // one.
            m_debounce.stop();
            m_sink->pageSizeChanged(surface.size, std::nullopt);
        }
    } else {
        windowLog("Page size did not change.");
    }

    if (surface.brightness != store.brightness) {
        windowLog("Send new brightness to reducer: " +
                  QString::fromLatin1(brightnessName(surface.brightness)));
        m_sink->brightnessChanged(surface.brightness);
    } else {
        windowLog("Page brightness did not change.");
    }

    if (!(surface.media == store.media)) {
        const qint64 now = m_clock();
        // Example: with the last change accepted at 1000 ms, one at 1050 is dropped and one at
        // 1051 is sent. A dropped change goes out only if a later update still finds the
        // difference.
        if (m_mediaAccepted && now - m_lastMediaMs <= mediaThrottleMs)
            return;
        m_mediaAccepted = true;
        m_lastMediaMs = now;
        windowLog("Send new page media data to reducer: " +
                  QString::fromStdString(surface.media.toJsonText()));
        m_sink->mediaChanged(surface.media);
    } else {
        windowLog("Page media data did not change.");
    }
}

} // namespace torvo
