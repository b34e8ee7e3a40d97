#include "platform/qt/QtClipboardBridge.h"

#include "platform/base/ClipboardFormats.h"
#include "platform/base/Cp949.h"
#include "platform/ui/ClipboardStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What this process puts on Qt's clipboard, told apart from what others put there.
class PublishedData : public QMimeData { };

const QString kFormatPrefix = QStringLiteral("application/x-qt-windows-mime;value=\"");

QString mimeTypeOf(UINT format)
{
    char name[256];
    if (GetClipboardFormatNameA(format, name, sizeof name) == 0)
        return {};
    return kFormatPrefix + QString::fromStdString(cp949ToUtf8(name)) + QLatin1Char('"');
}

// The registered format a MIME type names; 0 when it names none of ours.
UINT formatOf(const QString& mimeType)
{
    if (!mimeType.startsWith(kFormatPrefix) || !mimeType.endsWith(QLatin1Char('"')))
        return 0;
    const QString name = mimeType.mid(kFormatPrefix.size(), mimeType.size() - kFormatPrefix.size() - 1);
    return registeredClipboardFormat(utf8ToCp949(name.toStdString()).c_str());
}

// CF_TEXT's bytes up to their terminator.
std::string textOf(const std::vector<std::uint8_t>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t { 0 });
    return std::string(bytes.begin(), end);
}

// Puts bytes on the open clipboard under format; the block stays the caller's when it cannot.
void put(UINT format, const char* bytes, std::size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
    if (!SetClipboardData(format, block))
        GlobalFree(block);
}

} // namespace

// What the store's hook reaches: the object that takes queued calls, while there is one.
struct QtClipboardBridge::Relay {
    std::mutex mutex;
    QObject* context = nullptr; // guarded by mutex; the bridge's
    QtClipboardBridge* bridge = nullptr;
    // Set while the bridge holds the store open to take Qt's clipboard in:
    // the change that closing it reports is no one else's.
    std::atomic<bool> takingIn { false };
};

QtClipboardBridge::QtClipboardBridge()
    : m_context(std::make_unique<QObject>())
    , m_relay(std::make_shared<Relay>())
{
    m_relay->context = m_context.get();
    m_relay->bridge = this;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, m_context.get(), [this] { takeIn(); });
    setClipboardChangeHook([relay = m_relay] {
        if (relay->takingIn.load())
            return;
        std::scoped_lock lock(relay->mutex);
        if (relay->context)
            QMetaObject::invokeMethod(
                relay->context, [bridge = relay->bridge] { bridge->publish(); }, Qt::QueuedConnection);
    });
}

QtClipboardBridge::~QtClipboardBridge()
{
    {
        std::scoped_lock lock(m_relay->mutex);
        m_relay->context = nullptr;
    }
    setClipboardChangeHook({});
}

void QtClipboardBridge::publish()
{
    auto data = std::make_unique<PublishedData>();
    for (const ClipboardBlock& block : clipboardContents()) {
        if (block.format == CF_TEXT) {
            data->setText(QString::fromStdString(cp949ToUtf8(textOf(block.bytes))));
            continue;
        }
        const QString type = mimeTypeOf(block.format);
        if (!type.isEmpty())
            data->setData(type,
                QByteArray(
                    reinterpret_cast<const char*>(block.bytes.data()), static_cast<qsizetype>(block.bytes.size())));
    }
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void QtClipboardBridge::takeIn()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || dynamic_cast<const PublishedData*>(data))
        return;
    if (!OpenClipboard(nullptr))
        return;
    m_relay->takingIn.store(true);
    EmptyClipboard();
    if (data->hasText()) {
        const std::string text = utf8ToCp949(data->text().toStdString());
        put(CF_TEXT, text.c_str(), text.size() + 1);
    }
    for (const QString& type : data->formats())
        if (const UINT format = formatOf(type)) {
            const QByteArray bytes = data->data(type);
            if (!bytes.isEmpty())
                put(format, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
    CloseClipboard();
    m_relay->takingIn.store(false);
}
