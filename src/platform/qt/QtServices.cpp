/*
 * Carries clipboard, clock, document opening and serial port calls over to Qt, and sets the system
 * clock through POSIX. Clipboard text and the names to open are converted by qs and cp on the way.
 * A serial exchange runs in order: portForNumber turns a number into a path, open configures and
 * opens it, then write and readAvailable block for a limited time and give false or an empty
 * string while the port is closed. A failed open leaves its cause in lastError_.
 */
#include "platform/qt/QtServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <ctime>

#include "platform/qt/QtText.h"

namespace quill {

// ---- clipboard ----------------------------------------------------------------------------

void QtClipboard::setText(const std::string& text) {
    if (auto* c = QGuiApplication::clipboard()) c->setText(qs(text));
}

std::string QtClipboard::text() const {
    auto* c = QGuiApplication::clipboard();
    // No clipboard and a clipboard without text both give an empty string.
    return c ? cp(c->text()) : std::string();
}

void QtClipboard::clear() {
    if (auto* c = QGuiApplication::clipboard()) c->clear();
}

// ---- clock --------------------------------------------------------------------------------

DateTime QtClock::now() const {
    // Date and time come from one reading, so midnight cannot fall between them; the milliseconds
    // are dropped.
    QDateTime t = QDateTime::currentDateTime();
    QDate d = t.date();
    QTime tm = t.time();
    return DateTime::fromYmdHms(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second());
}

// Events handled during the pause can run other program code before this returns.
void QtClock::pause(double seconds) {
    if (seconds <= 0) return;
    QElapsedTimer timer;
    timer.start();
    const qint64 total = static_cast<qint64>(std::llround(seconds * 1000));
    while (true) {
        // For 0.12 seconds the total is 120 ms: each round handles events for at most 50 ms, then
        // sleeps at most 10, and the last rounds shrink to what is left. The sleep keeps an idle
        // wait from spinning the processor.
        qint64 left = total - timer.elapsed();
        if (left <= 0) break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(std::min<qint64>(left, 50)));
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
    }
}

bool QtClock::setSystemDateTime(DateTime when) {
    Ymd d = when.ymd();
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = when.hour();
    tm.tm_min = when.minute();
    tm.tm_sec = when.second();
    // The time given is local; -1 lets mktime work out whether daylight saving applies on that
    // date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    timespec ts{};
    ts.tv_sec = t;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

// ---- shell --------------------------------------------------------------------------------

bool QtShell::openDocument(const std::string& pathOrUrl) {
    if (pathOrUrl.empty()) return false;
    QString s = qs(pathOrUrl);
    QUrl url;
    QFileInfo local(s);
    // An existing file wins over a reading as a web address; a relative path is taken from the
    // current folder.
    if (local.exists())
        url = QUrl::fromLocalFile(local.absoluteFilePath());
    else
        url = QUrl::fromUserInput(s);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

// ---- serial port --------------------------------------------------------------------------

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {
    portFolder_ = QDir::currentPath().toStdString();
}
QtSerialPort::~QtSerialPort() { close(); }

std::vector<std::string> QtSerialPort::portNames() const {
    std::vector<std::string> out;
    for (const QSerialPortInfo& i : QSerialPortInfo::availablePorts()) out.push_back(cp(i.portName()));
    return out;
}

std::string QtSerialPort::portForNumber(int number) const {
    if (number < 1) return {};
    const QString name = QString("COM%1").arg(number);
    if (!portFolder_.empty()) {
        QDir folder(QString::fromStdString(portFolder_));
        // QDir::System is needed because device files, and links to them, are not regular files
        // and would be left out.
        for (const QFileInfo& f : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) return f.absoluteFilePath().toStdString();
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

bool QtSerialPort::open(const std::string& port, const SerialSettings& settings) {
    close();
    lastError_ = SerialNoError;
    if (port.empty()) {
        lastError_ = SerialNoSuchPort;
        return false;
    }
    // A full path is used as it stands; QSerialPort would take a bare name as one in /dev.
    port_->setPortName(QString::fromStdString(port));
    // The settings are stored before the port opens and QSerialPort applies them on opening.
    // Unknown parity letters mean none, and stop bits other than 2 or 1.5 mean one.
    const bool ok = port_->setBaudRate(settings.baud) &&
                    port_->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
                    port_->setParity(settings.parity == 'E'   ? QSerialPort::EvenParity
                                     : settings.parity == 'O' ? QSerialPort::OddParity
                                     : settings.parity == 'M' ? QSerialPort::MarkParity
                                     : settings.parity == 'S' ? QSerialPort::SpaceParity
                                                              : QSerialPort::NoParity) &&
                    port_->setStopBits(settings.stopBits == 2     ? QSerialPort::TwoStop
                                       : settings.stopBits == 1.5 ? QSerialPort::OneAndHalfStop
                                                                  : QSerialPort::OneStop) &&
                    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        lastError_ = SerialBadSettings;
        return false;
    }
    if (port_->open(QIODevice::ReadWrite)) return true;
    switch (port_->error()) {
        case QSerialPort::DeviceNotFoundError: lastError_ = SerialNoSuchPort; break;
        case QSerialPort::OpenError: lastError_ = SerialPortInUse; break;
        default: lastError_ = SerialNotAvailable; break;
    }
    return false;
}

bool QtSerialPort::isOpen() const { return port_->isOpen(); }

void QtSerialPort::clearInput() {
    if (!port_->isOpen()) return;
    port_->clear(QSerialPort::Input);
    port_->readAll();
}

bool QtSerialPort::write(const std::string& bytes) {
    if (!port_->isOpen()) return false;
    qint64 n = port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // write() only buffers the bytes; the wait, at most 3 seconds, sends them without needing a
    // running event loop.
    if (n != static_cast<qint64>(bytes.size()) || !port_->waitForBytesWritten(3000)) {
        lastError_ = SerialNotAvailable;
        return false;
    }
    lastError_ = SerialNoError;
    return true;
}

std::string QtSerialPort::readAvailable(int waitMs) {
    if (!port_->isOpen()) return {};
    // Waits only when nothing is buffered and stops at the first arrival, so a reply may come in
    // pieces over several calls. A negative wait becomes 0, since Qt takes -1 as no time limit.
    if (port_->bytesAvailable() == 0) port_->waitForReadyRead(std::max(waitMs, 0));
    QByteArray b = port_->readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void QtSerialPort::close() {
    if (port_ && port_->isOpen()) port_->close();
}

}  // namespace quill
