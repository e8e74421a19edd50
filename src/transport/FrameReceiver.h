#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace torvo {

/// Frames of the socket transports: a 4-byte big-endian payload length, then the payload (the
/// message text in UTF-8).
QByteArray encodeFrame(std::string_view text);

/// Joins the frames of a byte stream that arrives in blocks of any size. A frame's message is
/// handed over as soon as its last byte arrives, in arrival order; a frame of length 0 carries no
/// message. Only bytes that have arrived are buffered, so a length prefix that announces more
/// than ever comes costs no memory beyond what was received.
class FrameReceiver {
public:
    /// Receives one message text; returns false to stop reading the current block.
    using MessageSink = std::function<bool(std::string_view text)>;

    enum class Status {
        Ok,       ///< the block was read to its end
        Stopped,  ///< the sink asked to stop
        TooLarge, ///< a frame announced more than the maximum; the stream cannot be read further
    };

    explicit FrameReceiver(std::uint32_t maxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}

    Status feed(std::string_view block, const MessageSink& sink);
    void reset();

    void setMaxFrameBytes(std::uint32_t bytes) { maxFrameBytes_ = bytes; }
    std::uint32_t maxFrameBytes() const { return maxFrameBytes_; }
    /// The length announced by the last header, while its payload is incomplete (else 0).
    std::uint32_t announcedLength() const { return length_; }
    /// Bytes of an incomplete frame held so far.
    std::size_t bufferedBytes() const { return header_fill_ + payload_.size(); }

private:
    std::uint32_t maxFrameBytes_;
    unsigned char header_[4] = {};
    std::size_t header_fill_ = 0;
    std::uint32_t length_ = 0; // 0: header not read yet
    std::string payload_;
};

} // namespace torvo
