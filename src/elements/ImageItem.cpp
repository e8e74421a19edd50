/*
 * Loads and draws one image element. The source properties all lead to reload, which merges
 * changes made in the same turn of the event loop and passes resolveImage's decision to
 * setContent. setContent reads bytes from memory, a file or one network reply, and each path ends
 * in load, which decodes a raster image or an SVG renderer and sets Ready, or in fail, which sets
 * Error and may show the error content. reply_ tracks the latest download, so a finished reply
 * that is no longer current is dropped. paint clips to the box or to rounded corners, may blur
 * through an offscreen layer, and leaves fitting, tiling and the colour filter to drawContent and
 * drawPicture.
 */
#include "elements/ImageItem.h"

#include "elements/Blur.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>
#include <cmath>

namespace torvo {

namespace {

// Both modulate and multiply map to CompositionMode_Multiply.
QPainter::CompositionMode compositionOf(BlendMode mode) {
    using C = QPainter::CompositionMode;
    switch (mode) {
    case BlendMode::clear:
        return C::CompositionMode_Clear;
    case BlendMode::src:
        return C::CompositionMode_Source;
    case BlendMode::dst:
        return C::CompositionMode_Destination;
    case BlendMode::srcOver:
        return C::CompositionMode_SourceOver;
    case BlendMode::dstOver:
        return C::CompositionMode_DestinationOver;
    case BlendMode::srcIn:
        return C::CompositionMode_SourceIn;
    case BlendMode::dstIn:
        return C::CompositionMode_DestinationIn;
    case BlendMode::srcOut:
        return C::CompositionMode_SourceOut;
    case BlendMode::dstOut:
        return C::CompositionMode_DestinationOut;
    case BlendMode::srcATop:
        return C::CompositionMode_SourceAtop;
    case BlendMode::dstATop:
        return C::CompositionMode_DestinationAtop;
    case BlendMode::xor_:
        return C::CompositionMode_Xor;
    case BlendMode::plus:
        return C::CompositionMode_Plus;
    case BlendMode::modulate:
        return C::CompositionMode_Multiply;
    case BlendMode::screen:
        return C::CompositionMode_Screen;
    case BlendMode::overlay:
        return C::CompositionMode_Overlay;
    case BlendMode::darken:
        return C::CompositionMode_Darken;
    case BlendMode::lighten:
        return C::CompositionMode_Lighten;
    case BlendMode::colorDodge:
        return C::CompositionMode_ColorDodge;
    case BlendMode::colorBurn:
        return C::CompositionMode_ColorBurn;
    case BlendMode::hardLight:
        return C::CompositionMode_HardLight;
    case BlendMode::softLight:
        return C::CompositionMode_SoftLight;
    case BlendMode::difference:
        return C::CompositionMode_Difference;
    case BlendMode::exclusion:
        return C::CompositionMode_Exclusion;
    case BlendMode::multiply:
        return C::CompositionMode_Multiply;
    // The non-separable modes have no QPainter equivalent; they draw as source-in.
    case BlendMode::hue:
    case BlendMode::saturation:
    case BlendMode::color:
    case BlendMode::luminosity:
        return C::CompositionMode_SourceIn;
    }
    // Every enumerator has a case, so this is reached only for a value that no case names.
    return C::CompositionMode_SourceOver;
}

// The rectangle `content` takes inside `box` with the given fit.
QRectF fitted(QSizeF content, const QRectF& box, BoxFit fit) {
    // An empty content or box returns the box unchanged, which also keeps fitWidth and fitHeight
    // from dividing by a zero width or height.
    if (content.isEmpty() || box.isEmpty())
        return box;
    QSizeF size = content;
    switch (fit) {
    case BoxFit::fill:
        size = box.size();
        break;
    case BoxFit::contain:
        // Example: content of 200x100 in a 100x100 box becomes 100x50, and centring places it 25
        // from the top.
        size = content.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case BoxFit::cover:
        size = content.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case BoxFit::fitWidth:
        // The result may overflow the box vertically: 50x20 in a 100x60 box becomes 100x40, while
        // 50x40 becomes 100x80, which overflows by 20.
        size = content * (box.width() / content.width());
        break;
    case BoxFit::fitHeight:
        size = content * (box.height() / content.height());
        break;
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        // scaleDown only shrinks: 50x50 in a 100x100 box stays 50x50, and 200x50 becomes 100x25.
        if (content.width() > box.width() || content.height() > box.height())
            size = content.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    QRectF r(QPointF(), size);
    // Centring splits any overflow from cover, fitWidth, fitHeight or none evenly between opposite
    // sides; the clip applied in paint cuts it off.
    r.moveCenter(box.center());
    return r;
}

} // namespace

ImageItem::ImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
ImageItem::~ImageItem() {
    // reply_ is a QPointer, so it is null once the reply has been deleted, and only a live
    // download is aborted.
    if (reply_)
        reply_->abort();
}

// Each setter returns early on an unchanged value, so no signal is emitted. Source setters then
// queue a reload, and appearance setters only repaint.
#define TORVO_SETTER(Name, member, signal, then)                                                   \
    void ImageItem::Name(const QString& v) {                                                       \
        if (v == member)                                                                           \
            return;                                                                                \
        member = v;                                                                                \
        emit signal();                                                                             \
        then;                                                                                      \
    }
TORVO_SETTER(setSrc, src_, sourceChanged, reload())
TORVO_SETTER(setSrcBase64, srcBase64_, sourceChanged, reload())
TORVO_SETTER(setPageUri, pageUri_, sourceChanged, reload())
TORVO_SETTER(setAssetsDir, assetsDir_, sourceChanged, reload())
TORVO_SETTER(setFit, fit_, appearanceChanged, update())
TORVO_SETTER(setColorBlendMode, blendMode_, appearanceChanged, update())
TORVO_SETTER(setRepeat, repeat_, appearanceChanged, update())
TORVO_SETTER(setFilterQuality, filterQuality_, appearanceChanged, update())
#undef TORVO_SETTER

void ImageItem::setColor(const QColor& v) {
    if (v == color_)
        return;
    color_ = v;
    emit appearanceChanged();
    update();
}

// There is no repaint here: this value is read only by the next setContent.
void ImageItem::setGaplessPlayback(int v) {
    if (v == gapless_)
        return;
    gapless_ = v;
    emit appearanceChanged();
}

void ImageItem::setBlur(const QVariantMap& v) {
    if (v == blur_)
        return;
    blur_ = v;
    emit appearanceChanged();
    update();
}

void ImageItem::setBorderRadius(const QVariantList& v) {
    if (v == radii_)
        return;
    radii_ = v;
    emit appearanceChanged();
    update();
}

// The item is reparented under this image so that it draws over it. Its visibility follows whether
// the last failure asked for error content, and statusChanged fires because errorContentShown
// depends on errorContent_.
void ImageItem::setErrorContent(QQuickItem* item) {
    if (item == errorContent_)
        return;
    errorContent_ = item;
    emit statusChanged();
    if (item) {
        item->setParentItem(this);
        item->setVisible(showErrorContent_);
    }
    emit errorContentChanged();
}

void ImageItem::reload() {
    // Several properties usually change together; resolve once they have.
    if (reloadQueued_)
        return;
    // While a reload is queued, further source changes only update fields that the pending lambda
    // will read.
    reloadQueued_ = true;
    // The flag is cleared before resolving, so a property set during resolution queues a fresh
    // pass. With this as the context object, the lambda does not run once the item has been
    // destroyed.
    QTimer::singleShot(0, this, [this] {
        reloadQueued_ = false;
        std::string src = src_.toStdString(), base64 = srcBase64_.toStdString();
        setContent(resolveImage(src, base64,
                                PageLocation{pageUri_.toStdString(), assetsDir_.toStdString()}));
    });
}

void ImageItem::setContent(const ImageContent& content) {
    // A previous download is cancelled, so that only the request started below can set reply_.
    if (reply_)
        reply_->abort();
    // Gapless: the picture shown stays until the new one is ready.
    const bool fromMemory = content.source &&
                            content.source->kind == ImageSource::Kind::memory &&
                            !content.source->svg;
    // Example: with gapless_ at -1, a base64 PNG keeps the old picture, while an SVG, a file or a
    // URL clears it first.
    const bool gapless = gapless_ < 0 ? fromMemory : gapless_ > 0;
    // Only a Ready picture is worth keeping; after Loading or Error the item is cleared
    // regardless.
    const bool keep = gapless && status_ == Status::Ready;
    if (!keep) {
        image_ = QImage();
        svg_.reset();
        update();
    }
    if (!content.source) {
        // A source that cannot be resolved shows the error text but never the error content, which
        // is reserved for file and URL failures.
        fail(content.error, false);
        return;
    }
    const ImageSource& source = *content.source;
    switch (source.kind) {
    case ImageSource::Kind::memory:
        load(source.bytes, source.svg, QStringLiteral("Error decoding base64: "));
        return;
    case ImageSource::Kind::file: {
        QFileInfo info(source.location);
        // The size is checked before reading. Missing paths, directories and files over
        // maxImageBytes (64 MiB) all fail without being opened.
        if (!info.isFile() || info.size() > maxImageBytes) {
            fail("Cannot load " + source.location, true);
            return;
        }
        QFile file(source.location);
        if (!file.open(QIODevice::ReadOnly)) {
            fail("Cannot load " + source.location + ": " + file.errorString(), true);
            return;
        }
        load(file.readAll(), source.svg, "Cannot load " + source.location + ": ");
        return;
    }
    case ImageSource::Kind::network: {
        // The manager is created on first use and owned by this item through its parent.
        if (!network_)
            network_ = new QNetworkAccessManager(this);
        QNetworkRequest request{QUrl(source.location)};
        request.setTransferTimeout(downloadTimeoutMs);
        QNetworkReply* reply = network_->get(request);
        reply_ = reply;
        // When keeping the old picture, the status stays Ready so that paint goes on drawing it
        // during the download.
        if (!keep)
            setStatus(Status::Loading);
        // The download is aborted as soon as the bytes received or the announced total exceed the
        // limit; the abort then reaches the finished handler below as an error.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64 total) {
            if (got > maxImageBytes || total > maxImageBytes)
                reply->abort();
        });
        // Copies are taken because `source` does not outlive this call, but the lambda runs later.
        bool svg = source.svg;
        QString url = source.location;
        connect(reply, &QNetworkReply::finished, this, [this, reply, svg, url] {
            // deleteLater comes before the staleness check, so every finished reply is freed,
            // including one that is no longer current.
            reply->deleteLater();
            if (reply != reply_)
                return;
            int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A transport error or any HTTP status other than 200 fails; the status attribute
            // reads 0 when no HTTP status was received.
            if (reply->error() != QNetworkReply::NoError || code != 200) {
                fail("Cannot load " + url, true);
                return;
            }
            load(reply->readAll(), svg, "Cannot load " + url + ": ");
        });
        return;
    }
    }
}

void ImageItem::load(const QByteArray& bytes, bool svg, const QString& what) {
    if (svg) {
        // The renderer is built first and kept only if valid, so a bad SVG leaves the current
        // picture untouched.
        auto renderer = std::make_unique<QSvgRenderer>(bytes);
        if (!renderer->isValid()) {
            fail(what + "invalid SVG data", true);
            return;
        }
        svg_ = std::move(renderer);
        // On success exactly one of image_ and svg_ is set, and drawPicture and drawContent choose
        // their path by testing svg_.
        image_ = QImage();
        setImplicitSize(svg_->defaultSize().width(), svg_->defaultSize().height());
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // The limit is in megabytes and caps the decoder's allocation for the decoded image, which
        // is separate from the byte cap on the input.
        reader.setAllocationLimit(allocationLimitMb);
        QImage image = reader.read();
        if (image.isNull()) {
            fail(what + reader.errorString(), true);
            return;
        }
        image_ = std::move(image);
        svg_.reset();
        setImplicitSize(image_.width(), image_.height());
    }
    // A successful load hides any error content that an earlier failure showed.
    showErrorContent_ = false;
    updateErrorContent();
    setStatus(Status::Ready);
    update();
}

void ImageItem::fail(const QString& text, bool showErrorContent) {
    // image_ and svg_ are left as they are, but paint draws neither while the status is Error.
    showErrorContent_ = showErrorContent;
    updateErrorContent();
    setStatus(Status::Error, text);
    update();
}

void ImageItem::setStatus(Status status, const QString& errorText) {
    // The signal fires only when the status or the text actually changes, so repeated failures
    // with the same message stay quiet.
    if (status == status_ && errorText == errorText_)
        return;
    status_ = status;
    errorText_ = errorText;
    emit statusChanged();
}

void ImageItem::updateErrorContent() {
    if (errorContent_)
        errorContent_->setVisible(showErrorContent_);
}

void ImageItem::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    if (status_ == Status::Error) {
        if (showErrorContent_ && errorContent_)
            return; // the error content draws itself
        // Without error content, the failure draws as a light red box with the error text in dark
        // red, inset by 4 pixels and word-wrapped.
        painter->fillRect(box, QColor(0xFF, 0xCD, 0xD2));
        painter->setPen(QColor(0xB7, 0x1C, 0x1C));
        painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                          errorText_);
        return;
    }
    // Null and Loading states, and a zero-size box, draw nothing.
    if (status_ != Status::Ready || box.isEmpty())
        return;
    // Clipped to the rounded rectangle of the radii, else to the box.
    if (radii_.size() == 4) {
        // Radii that are not finite become 0, and all others are clamped to half the shorter side:
        // in a 100x40 box, 30 becomes 20 and -5 becomes 0.
        auto r = [&](int i) {
            qreal v = radii_[i].toReal();
            return std::isfinite(v)
                       ? std::clamp<qreal>(v, 0, std::min(box.width(), box.height()) / 2)
                       : 0;
        };
        const qreal tl = r(0), tr = r(1), br = r(2), bl = r(3);
        QPainterPath path;
        path.moveTo(box.left() + tl, box.top());
        path.lineTo(box.right() - tr, box.top());
        // Each corner arc lies in its 2r square and sweeps clockwise with a negative angle,
        // joining the straight edges traced clockwise from the top left.
        path.arcTo(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr, 90, -90);
        path.lineTo(box.right(), box.bottom() - br);
        path.arcTo(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
        path.lineTo(box.left() + bl, box.bottom());
        path.arcTo(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
        path.lineTo(box.left(), box.top() + tl);
        path.arcTo(box.left(), box.top(), 2 * tl, 2 * tl, 180, -90);
        path.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(path);
    } else {
        painter->setClipRect(box);
    }
    const double sigmaX = blur_.value("sigmaX").toDouble(), sigmaY = blur_.value("sigmaY").toDouble();
    // Written as !(x > 0) so that NaN sigmas, as well as zero or negative ones, draw without a
    // blur.
    if (!(sigmaX > 0) && !(sigmaY > 0)) {
        drawContent(painter, box);
        return;
    }
    // Blurred: the picture drawn into a layer of the box's size, the layer blurred.
    const QSize size = box.size().toSize().boundedTo(QSize(8192, 8192));
    if (size.isEmpty())
        return;
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        drawContent(&p, QRectF(QPointF(), QSizeF(size)));
    }
    // An unknown or missing tile mode falls back to clamp, and each sigma is capped at 1000.
    const std::string mode = blur_.value("tileMode").toString().toStdString();
    painter->drawImage(box.topLeft(),
                       gaussianBlur(layer, std::min(sigmaX, 1000.0), std::min(sigmaY, 1000.0),
                                    parseEnum(std::string_view(mode), TileMode::clamp)));
}

void ImageItem::drawContent(QPainter* painter, const QRectF& box) {
    std::string fitName = fit_.toStdString();
    // Unknown or empty fit names default to contain for SVG and scaleDown for raster images.
    BoxFit fit = parseEnum(std::string_view(fitName), svg_ ? BoxFit::contain : BoxFit::scaleDown);
    QSizeF natural = svg_ ? QSizeF(svg_->defaultSize()) : QSizeF(image_.size());
    QRectF target = fitted(natural, box, fit);
    std::string qualityName = filterQuality_.toStdString();
    const FilterQuality quality = parseEnum(std::string_view(qualityName), FilterQuality::low);
    // Only "none" turns interpolation off; "low", "medium", "high" and unknown names all smooth.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, quality != FilterQuality::none);
    std::string repeatName = repeat_.toStdString();
    const ImageRepeat repeat = parseEnum(std::string_view(repeatName), ImageRepeat::noRepeat);
    const bool tileX = repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatX;
    const bool tileY = repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatY;
    // A target under one pixel on either axis is drawn once rather than tiled, which prevents
    // near-endless loops.
    if ((!tileX && !tileY) || target.width() < 1 || target.height() < 1) {
        drawPicture(painter, target);
        return;
    }
    // Tiles of the fitted size, lined up with the fitted picture, over the whole box.
    auto first = [](qreal at, qreal step, qreal from) {
        // This gives the tile start at or before `from` that is a whole number of steps from `at`.
        // Example: at 30, step 20, from 0 gives 30 - ceil(1.5)*20 = -10.
        return at - std::ceil((at - from) / step) * step;
    };
    const qreal x0 = tileX ? first(target.left(), target.width(), box.left()) : target.left();
    const qreal y0 = tileY ? first(target.top(), target.height(), box.top()) : target.top();
    // On an axis that is not tiled, the end is start + 1, so the loop makes exactly one pass
    // there.
    const qreal x1 = tileX ? box.right() : target.left() + 1;
    const qreal y1 = tileY ? box.bottom() : target.top() + 1;
    // The total tile count is capped at 10,000 across both loops.
    int tiles = 0;
    for (qreal y = y0; y < y1 && tiles < 10'000; y += target.height())
        for (qreal x = x0; x < x1 && tiles < 10'000; x += target.width(), ++tiles)
            drawPicture(painter, QRectF(QPointF(x, y), target.size()));
}

void ImageItem::drawPicture(QPainter* painter, const QRectF& target) {
    // High quality: a reduced raster picture is averaged down first (interpolation alone
    // skips pixels).
    std::string qualityName = filterQuality_.toStdString();
    // Example: for a 1000x800 raster drawn into 400x600 at "high", 400 < 500, so the image is
    // first smoothly scaled to 400x600 and then drawn. SVGs are never pre-scaled.
    const QImage& source =
        !svg_ && parseEnum(std::string_view(qualityName), FilterQuality::low) ==
                         FilterQuality::high &&
                (target.width() < image_.width() / 2.0 || target.height() < image_.height() / 2.0)
            ? image_.scaled(target.size().toSize().expandedTo(QSize(1, 1)),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : image_;
    // The default QColor is invalid, so with no colour set the picture is drawn directly.
    if (!color_.isValid()) {
        if (svg_)
            svg_->render(painter, target);
        else
            painter->drawImage(target, source);
        return;
    }
    // A colour filter: draw into a layer, blend the colour over it, draw the layer.
    QImage layer(target.size().toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        QRectF r(QPointF(), target.size());
        p.setRenderHint(QPainter::SmoothPixmapTransform,
                        painter->testRenderHint(QPainter::SmoothPixmapTransform));
        if (svg_)
            svg_->render(&p, r);
        else
            p.drawImage(r, source);
        std::string modeName = blendMode_.toStdString();
        // The default srcIn paints the colour only where the picture has alpha, giving a tinted
        // silhouette; other modes come from the colorBlendMode name.
        p.setCompositionMode(
            compositionOf(parseEnum(std::string_view(modeName), BlendMode::srcIn)));
        p.fillRect(r, color_);
    }
    painter->drawImage(target.topLeft(), layer);
}

} // namespace torvo
