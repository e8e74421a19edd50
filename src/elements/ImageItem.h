#pragma once
// An image from a decoded source: raster or SVG, from memory, a file or the network, drawn with
// a box fit and an optional colour filter; on failure it shows its error content.

#include "decode/Image.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSvgRenderer;

namespace torvo {

// QML: TorvoImage { src: "logo.png"; pageUri: ...; assetsDir: ...; errorContent: Text {...} }
class ImageItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString src READ src WRITE setSrc NOTIFY sourceChanged)
    Q_PROPERTY(QString srcBase64 READ srcBase64 WRITE setSrcBase64 NOTIFY sourceChanged)
    Q_PROPERTY(QString pageUri READ pageUri WRITE setPageUri NOTIFY sourceChanged)
    Q_PROPERTY(QString assetsDir READ assetsDir WRITE setAssetsDir NOTIFY sourceChanged)
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY appearanceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(
        QString colorBlendMode READ colorBlendMode WRITE setColorBlendMode NOTIFY appearanceChanged)
    // "repeat", "repeatX", "repeatY" tile the fitted picture over the box; "noRepeat" (default).
    Q_PROPERTY(QString repeat READ repeat WRITE setRepeat NOTIFY appearanceChanged)
    // Corner radii [top left, top right, bottom right, bottom left]: the picture is clipped to
    // that rounded rectangle. Empty: no clipping beyond the box.
    Q_PROPERTY(
        QVariantList borderRadius READ borderRadius WRITE setBorderRadius NOTIFY appearanceChanged)
    // "none" draws scaled pixels as they are; "low" and "medium" interpolate; "high" also
    // averages the pixels a reduced picture leaves out. Default "low".
    Q_PROPERTY(QString filterQuality READ filterQuality WRITE setFilterQuality NOTIFY
                   appearanceChanged)
    // Whether the old picture stays until a new source has loaded: 1 yes, 0 no, -1 the
    // source's default (yes for raster bytes from memory, no for files and URLs).
    Q_PROPERTY(int gaplessPlayback READ gaplessPlayback WRITE setGaplessPlayback NOTIFY
                   appearanceChanged)
    // A Gaussian blur of the drawn picture: {"sigmaX", "sigmaY", "tileMode"} (the tile mode
    // name says what lies beyond the box's edges); empty for none.
    Q_PROPERTY(QVariantMap blur READ blur WRITE setBlur NOTIFY appearanceChanged)
    // Shown in place of the image when a file or URL cannot be loaded.
    Q_PROPERTY(
        QQuickItem* errorContent READ errorContent WRITE setErrorContent NOTIFY errorContentChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // Whether the error content is shown in place of the picture.
    Q_PROPERTY(bool errorContentShown READ errorContentShown NOTIFY statusChanged)
    // Why the image is not shown ("" while it is, or loading).
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
public:
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    // Largest image accepted from a file or a download, and the decoder's allocation limit.
    static constexpr qint64 maxImageBytes = 64 * 1024 * 1024;
    static constexpr int allocationLimitMb = 256;
    static constexpr int downloadTimeoutMs = 30'000;

    explicit ImageItem(QQuickItem* parent = nullptr);
    ~ImageItem() override;

    QString src() const { return src_; }
    void setSrc(const QString& v);
    QString srcBase64() const { return srcBase64_; }
    void setSrcBase64(const QString& v);
    QString pageUri() const { return pageUri_; }
    void setPageUri(const QString& v);
    QString assetsDir() const { return assetsDir_; }
    void setAssetsDir(const QString& v);
    QString fit() const { return fit_; }
    void setFit(const QString& v);
    QColor color() const { return color_; }
    void setColor(const QColor& v);
    QString colorBlendMode() const { return blendMode_; }
    void setColorBlendMode(const QString& v);
    QString repeat() const { return repeat_; }
    void setRepeat(const QString& v);
    QString filterQuality() const { return filterQuality_; }
    void setFilterQuality(const QString& v);
    int gaplessPlayback() const { return gapless_; }
    void setGaplessPlayback(int v);
    QVariantMap blur() const { return blur_; }
    void setBlur(const QVariantMap& v);
    QVariantList borderRadius() const { return radii_; }
    void setBorderRadius(const QVariantList& v);
    bool errorContentShown() const { return showErrorContent_ && errorContent_; }
    QQuickItem* errorContent() const { return errorContent_; }
    void setErrorContent(QQuickItem* item);
    Status status() const { return status_; }
    QString errorText() const { return errorText_; }

    // Shows `content` (what resolveImage decided), for C++ controls.
    void setContent(const ImageContent& content);
    // The decoded raster image (null for SVG or while not ready).
    QImage image() const { return image_; }
    bool isSvg() const { return svg_ != nullptr; }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void appearanceChanged();
    void errorContentChanged();
    void statusChanged();

private:
    void reload();
    void load(const QByteArray& bytes, bool svg, const QString& what);
    void fail(const QString& text, bool showErrorContent);
    void setStatus(Status status, const QString& errorText = {});
    void updateErrorContent();

    // The fitted (and tiled) picture in `box`.
    void drawContent(QPainter* painter, const QRectF& box);
    void drawPicture(QPainter* painter, const QRectF& target);

    QString src_, srcBase64_, pageUri_, assetsDir_, fit_, blendMode_, repeat_, filterQuality_;
    int gapless_ = -1;
    QVariantMap blur_;
    QVariantList radii_;
    QColor color_;
    QPointer<QQuickItem> errorContent_;
    bool showErrorContent_ = false;
    Status status_ = Status::Null;
    QString errorText_;
    QImage image_;
    std::unique_ptr<QSvgRenderer> svg_;
    QPointer<QNetworkReply> reply_;
    QNetworkAccessManager* network_ = nullptr;
    bool reloadQueued_ = false;
};

} // namespace torvo
