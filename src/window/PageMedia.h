#pragma once

#include "WindowTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <functional>
#include <optional>

namespace torvo {

class WindowManager;

// What the store holds about the page media.
struct PageMediaState {
    bool isRegistered = false;
    QSizeF size;
    wm::Brightness brightness = wm::Brightness::light;
    wm::PageMediaData media;
};

// What the drawing surface reports now.
struct SurfaceMetrics {
    QSizeF size;
    wm::Brightness brightness = wm::Brightness::light;
    wm::PageMediaData media;
};

// Where page media changes go (the store's page size, brightness and media actions).
class PageMediaSink {
public:
    virtual ~PageMediaSink() = default;
    virtual void pageSizeChanged(const QSizeF& size,
                                 const std::optional<wm::WindowMediaData>& window) = 0;
    virtual void brightnessChanged(wm::Brightness brightness) = 0;
    virtual void mediaChanged(const wm::PageMediaData& media) = 0;
};

// Compares the drawing surface with the store at every build and reports what differs: sizes
// through a 250 ms debounce once the client is registered (the first report goes at once), insets
// at most once per 50 ms (a change within 50 ms of the last accepted one is dropped).
class PageMedia : public QObject {
    Q_OBJECT
public:
    static constexpr int sizeDebounceMs = 250;
    static constexpr qint64 mediaThrottleMs = 50;
    using Clock = std::function<qint64()>;

    PageMedia(PageMediaSink* sink, WindowManager* window, Clock clock = {},
              QObject* parent = nullptr);

    void update(const SurfaceMetrics& surface, const PageMediaState& store);
    bool sizeReportPending() const { return m_debounce.isActive(); }

private:
    void sendSize();

    PageMediaSink* m_sink;
    QPointer<WindowManager> m_window;
    Clock m_clock;
    QTimer m_debounce;
    QSizeF m_pendingSize;
    qint64 m_lastMediaMs = 0;
    bool m_mediaAccepted = false;
};

} // namespace torvo
