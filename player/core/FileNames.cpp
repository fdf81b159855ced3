/*
 * Turns file name bytes into text and back without loss, and makes the file system calls that take
 * such names. NameFromBytes uses utf8SequenceAt to split its input into decoded runs and single
 * kept bytes; NameToBytes undoes this through KeptByteAt. The URL, realpath, stat and open helpers
 * convert through this pair, so both directions must agree on kKeptBase and on what counts as
 * UTF-8.
 */
#include "player/core/FileNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zel {
namespace {

// Byte 0xE9 becomes U+DCE9. Bytes below 0x80 are valid UTF-8 by themselves, so only U+DC80 and up
// occur.
constexpr char16_t kKeptBase = 0xDC00;

// Length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there
// starts none (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Second-byte limits: E0 A0 80 is U+0800, the first character that needs three bytes, and
        // ED 9F BF is U+D7FF, the last before the surrogates. Without the ED limit, ED B3 A9 would
        // pass as U+DCE9 and clash with a kept 0xE9.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of the name counts as none.
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

QString NameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype at = 0;
    const auto flushRun = [&] {
        if (at > runStart) name += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
    };
    while (at < bytes.size()) {
        const qsizetype length = utf8SequenceAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        flushRun();
        name += QChar(char16_t(kKeptBase + static_cast<unsigned char>(bytes[at])));
        // Only one byte is given up, so C3 28 yields a kept C3 and then a plain '('.
        runStart = ++at;
    }
    flushRun();
    return name;
}

bool KeptByteAt(QStringView name, qsizetype at, unsigned char& byte) {
    const char16_t unit = name.at(at).unicode();
    if (unit < kKeptBase + 0x80 || unit > kKeptBase + 0xFF) return false;
    // A low surrogate after a high one is half of a real character.
    if (at > 0 && name.at(at - 1).isHighSurrogate()) return false;
    byte = static_cast<unsigned char>(unit - kKeptBase);
    return true;
}

QByteArray NameToBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        unsigned char kept = 0;
        if (!KeptByteAt(name, i, kept)) continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(kept);
        runStart = i + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

bool HoldsKeptBytes(const QString& name) {
    unsigned char kept = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (KeptByteAt(name, i, kept)) return true;
    }
    return false;
}

QString LocalPathFromUrl(const QUrl& url) {
    if (!url.isLocalFile()) return QString();
    // The encoded path keeps every byte as %XX; the toolkit's own decoding
    // would turn bytes that are no UTF-8 into U+FFFD.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    return NameFromBytes(QByteArray::fromPercentEncoding(encoded));
}

QUrl UrlFromLocalPath(const QString& path) {
    // Separators stay bare, while a '%' in the name becomes %25 and so survives decoding.
    const QByteArray encoded = NameToBytes(path).toPercentEncoding("/");
    return QUrl(QStringLiteral("file://") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

QString CanonicalName(const QString& path) {
    if (path.isEmpty()) return QString();
    // With a null buffer realpath allocates the result, so it is freed below, after the copy.
    char* resolved = ::realpath(NameToBytes(path).constData(), nullptr);
    if (!resolved) return QString();
    const QString name = NameFromBytes(resolved);
    ::free(resolved);
    return name;
}

NameFacts FactsOfName(const QString& path) {
    NameFacts facts;
    struct stat status {};
    // Any stat failure, a folder that may not be searched included, reads as a missing name.
    if (path.isEmpty() || ::stat(NameToBytes(path).constData(), &status) != 0) return facts;
    facts.exists = true;
    facts.regularFile = S_ISREG(status.st_mode);
    facts.folder = S_ISDIR(status.st_mode);
    facts.size = status.st_size;
    return facts;
}

int OpenRegularFileForReading(const QString& path) {
    if (!FactsOfName(path).regularFile) return -1;
    const int fd =
        ::open(NameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat status {};
    // The name may point elsewhere by now, so the descriptor itself decides.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode served only the open; later reads get ordinary behaviour.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace zel
