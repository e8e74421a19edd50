#pragma once
// The decoders' debug lines ("Load font from URL: ..." and the like).

#include <QLoggingCategory>

namespace torvo {
Q_DECLARE_LOGGING_CATEGORY(decodeLog)
} // namespace torvo
