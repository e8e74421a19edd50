/*
 * Encodes and decodes the length-prefixed frames of the socket transports. feed works in two
 * phases per frame: while length_ is 0 it gathers the four header bytes, even across calls, then
 * it collects the payload. A payload that arrives whole in one block goes to the sink straight
 * from that block; one split over blocks is gathered in payload_ first. reset returns to the
 * header phase and frees the buffer.
 */
#include "transport/FrameReceiver.h"

#include <algorithm>
#include <limits>

namespace torvo {

QByteArray encodeFrame(std::string_view text) {
    // The size is cut to 32 bits, so callers keep texts under UINT32_MAX. Example: "hi" becomes
    // the bytes 0, 0, 0, 2 followed by "hi".
    const auto n = static_cast<std::uint32_t>(text.size());
    QByteArray frame;
    frame.reserve(static_cast<qsizetype>(text.size()) + 4);
    frame.append(static_cast<char>((n >> 24) & 0xff));
    frame.append(static_cast<char>((n >> 16) & 0xff));
    frame.append(static_cast<char>((n >> 8) & 0xff));
    frame.append(static_cast<char>(n & 0xff));
    frame.append(text.data(), static_cast<qsizetype>(text.size()));
    return frame;
}

FrameReceiver::Status FrameReceiver::feed(std::string_view block, const MessageSink& sink) {
    std::size_t i = 0;
    const std::size_t n = block.size();
    while (i < n) {
        if (length_ == 0) {
            const std::size_t take = std::min<std::size_t>(4 - header_fill_, n - i);
            for (std::size_t k = 0; k < take; ++k)
                header_[header_fill_++] = static_cast<unsigned char>(block[i + k]);
            i += take;
            if (header_fill_ < 4)
                return Status::Ok; // the rest of the header comes with the next block
            header_fill_ = 0;
            length_ = (std::uint32_t(header_[0]) << 24) | (std::uint32_t(header_[1]) << 16) |
                      (std::uint32_t(header_[2]) << 8) | std::uint32_t(header_[3]);
            if (length_ == 0)
                continue; // an empty frame carries nothing
            // length_ keeps the oversized value on this return, so announcedLength() can report
            // it.
            if (length_ > maxFrameBytes_)
                return Status::TooLarge;
        }
        const std::size_t missing = length_ - payload_.size();
        const std::size_t take = std::min(missing, n - i);
        if (payload_.empty() && take == missing) {
            // The whole payload is in this block: hand it over without copying.
            const std::string_view text = block.substr(i, take);
            i += take;
            // The receiver moves past the frame before the sink runs, so a sink that stops or
            // resets leaves it at the next header.
            length_ = 0;
            if (!sink(text))
                return Status::Stopped;
            continue;
        }
        payload_.append(block.data() + i, take);
        i += take;
        if (payload_.size() < length_)
            return Status::Ok;
        std::string text;
        // Swapping empties payload_ before the sink runs, and the buffer is freed along with the
        // local string.
        text.swap(payload_);
        length_ = 0;
        if (!sink(text))
            return Status::Stopped;
    }
    return Status::Ok;
}

void FrameReceiver::reset() {
    header_fill_ = 0;
    length_ = 0;
    // Swapping with a temporary releases the memory payload_ holds, not just its contents.
    std::string().swap(payload_);
}

} // namespace torvo
