#include "elements/ImageItem.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace torvo {

namespace {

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
    return C::CompositionMode_SourceOver;
}

// The rectangle `content` takes inside `box` with the given fit.
QRectF fitted(QSizeF content, const QRectF& box, BoxFit fit) {
    if (content.isEmpty() || box.isEmpty())
        return box;
    QSizeF size = content;
    switch (fit) {
    case BoxFit::fill:
        size = box.size();
        break;
    case BoxFit::contain:
        size = content.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case BoxFit::cover:
        size = content.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case BoxFit::fitWidth:
        size = content * (box.width() / content.width());
        break;
    case BoxFit::fitHeight:
        size = content * (box.height() / content.height());
        break;
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        if (content.width() > box.width() || content.height() > box.height())
            size = content.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    QRectF r(QPointF(), size);
    r.moveCenter(box.center());
    return r;
}

} // namespace

ImageItem::ImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
ImageItem::~ImageItem() {
    if (reply_)
        reply_->abort();
}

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
#undef TORVO_SETTER

void ImageItem::setColor(const QColor& v) {
    if (v == color_)
        return;
    color_ = v;
    emit appearanceChanged();
    update();
}

void ImageItem::setErrorContent(QQuickItem* item) {
    if (item == errorContent_)
        return;
    errorContent_ = item;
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
    reloadQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        reloadQueued_ = false;
        std::string src = src_.toStdString(), base64 = srcBase64_.toStdString();
        setContent(resolveImage(src, base64,
                                PageLocation{pageUri_.toStdString(), assetsDir_.toStdString()}));
    });
}

void ImageItem::setContent(const ImageContent& content) {
    if (reply_)
        reply_->abort();
    image_ = QImage();
    svg_.reset();
    if (!content.source) {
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
        if (!network_)
            network_ = new QNetworkAccessManager(this);
        QNetworkRequest request{QUrl(source.location)};
        request.setTransferTimeout(downloadTimeoutMs);
        QNetworkReply* reply = network_->get(request);
        reply_ = reply;
        setStatus(Status::Loading);
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64 total) {
            if (got > maxImageBytes || total > maxImageBytes)
                reply->abort();
        });
        bool svg = source.svg;
        QString url = source.location;
        connect(reply, &QNetworkReply::finished, this, [this, reply, svg, url] {
            reply->deleteLater();
            if (reply != reply_)
                return;
            int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
        auto renderer = std::make_unique<QSvgRenderer>(bytes);
        if (!renderer->isValid()) {
            fail(what + "invalid SVG data", true);
            return;
        }
        svg_ = std::move(renderer);
        setImplicitSize(svg_->defaultSize().width(), svg_->defaultSize().height());
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(allocationLimitMb);
        QImage image = reader.read();
        if (image.isNull()) {
            fail(what + reader.errorString(), true);
            return;
        }
        image_ = std::move(image);
        setImplicitSize(image_.width(), image_.height());
    }
    showErrorContent_ = false;
    updateErrorContent();
    setStatus(Status::Ready);
    update();
}

void ImageItem::fail(const QString& text, bool showErrorContent) {
    showErrorContent_ = showErrorContent;
    updateErrorContent();
    setStatus(Status::Error, text);
    update();
}

void ImageItem::setStatus(Status status, const QString& errorText) {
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
        painter->fillRect(box, QColor(0xFF, 0xCD, 0xD2));
        painter->setPen(QColor(0xB7, 0x1C, 0x1C));
        painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                          errorText_);
        return;
    }
    if (status_ != Status::Ready || box.isEmpty())
        return;
    std::string fitName = fit_.toStdString();
    BoxFit fit = parseEnum(std::string_view(fitName), svg_ ? BoxFit::contain : BoxFit::scaleDown);
    QSizeF natural = svg_ ? QSizeF(svg_->defaultSize()) : QSizeF(image_.size());
    QRectF target = fitted(natural, box, fit);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(box);
    if (!color_.isValid()) {
        if (svg_)
            svg_->render(painter, target);
        else
            painter->drawImage(target, image_);
        return;
    }
    // A colour filter: draw into a layer, blend the colour over it, draw the layer.
    QImage layer(target.size().toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QRectF r(QPointF(), target.size());
        if (svg_)
            svg_->render(&p, r);
        else
            p.drawImage(r, image_);
        std::string modeName = blendMode_.toStdString();
        p.setCompositionMode(
            compositionOf(parseEnum(std::string_view(modeName), BlendMode::srcIn)));
        p.fillRect(r, color_);
    }
    painter->drawImage(target.topLeft(), layer);
}

} // namespace torvo
