#include "audio_sink_output.h"

#include "wav_file.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace huntfield {

namespace {

// The server is asked to take the whole sound at once, so that neither a busy
// moment of this program nor of the server leaves a gap in it; a short sound
// still gets a buffer of this length.
constexpr qint64 MinBufferMicroseconds = 150'000;
// Once the server holds every byte, it plays them within the sound's length and
// its own latency; only then is the stream closed.
constexpr int DrainMarginMs = 1000;

// One sound on a sink of its own; used only in the output's thread.
//
// The sink reports "idle" as soon as the last byte has been handed to the
// server, well before it has been heard. Stopping the sink then closes the
// stream and the server drops what it still holds: that is how QSoundEffect
// loses the end of every sound, and short ones whole. So the stream stays open
// until the server has surely played it, or until the sound is cut off.
class Stream {
public:
    explicit Stream(WavFile wav) : wav_(std::move(wav)) {}

    ~Stream()
    {
        if (sink_ == nullptr)
            return;
        // Closing the stream drops whatever the server still holds: the sound
        // ends here. The sink's own destructor runs the event loop: it is left
        // to the loop.
        sink_->stop();
        sink_->deleteLater();
    }

    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    void Begin(const QAudioDevice &device)
    {
        sink_ = new QAudioSink(device, wav_.Format);
        // The sink owns its samples and its timer: they go when it goes.
        auto *samples = new QBuffer(sink_);
        samples->setData(wav_.Samples);
        samples->open(QIODevice::ReadOnly);
        auto *release = new QTimer(sink_);
        release->setSingleShot(true);
        release->setInterval(static_cast<int>(wav_.Format.durationForBytes(
                                 static_cast<qint32>(wav_.Samples.size())) / 1000)
                             + DrainMarginMs);
        QObject::connect(release, &QTimer::timeout, sink_, &QAudioSink::stop);
        QObject::connect(sink_, &QAudioSink::stateChanged, release,
                         [samples, release](QAudio::State state) {
                             if (state == QAudio::IdleState && samples->atEnd())
                                 release->start();
                             else if (state == QAudio::ActiveState)
                                 release->stop();
                         });
        sink_->setBufferSize(std::max<qsizetype>(
            wav_.Samples.size(), wav_.Format.bytesForDuration(MinBufferMicroseconds)));
        sink_->start(samples);
    }

private:
    WavFile wav_;
    QAudioSink *sink_ = nullptr;
};

// The caller's handle on a Stream in the output's thread.
class ThreadSound final : public SoundOutput::Sound {
public:
    ThreadSound(QObject *inThread, Stream *stream) : inThread_(inThread), stream_(stream) {}
    ~ThreadSound() override
    {
        QMetaObject::invokeMethod(inThread_, [stream = stream_] { delete stream; },
                                  Qt::QueuedConnection);
    }
    ThreadSound(const ThreadSound &) = delete;
    ThreadSound &operator=(const ThreadSound &) = delete;

private:
    QObject *inThread_;
    Stream *stream_;
};

} // namespace

AudioSinkOutput::AudioSinkOutput() : inThread_(new QObject)
{
    thread_.setObjectName(QStringLiteral("sound"));
    inThread_->moveToThread(&thread_);
}

AudioSinkOutput::~AudioSinkOutput()
{
    if (thread_.isRunning()) {
        // After the work queued so far; the thread then deletes the sinks
        // left to its loop as it ends.
        QMetaObject::invokeMethod(inThread_, [] { QThread::currentThread()->quit(); },
                                  Qt::QueuedConnection);
        thread_.wait();
    }
    delete inThread_;
}

std::unique_ptr<SoundOutput::Sound> AudioSinkOutput::Start(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::optional<WavFile> wav = WavFile::Parse(file.readAll());
    if (!wav)
        return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;

    if (!thread_.isRunning())
        thread_.start();
    auto *stream = new Stream(std::move(*wav));
    QMetaObject::invokeMethod(inThread_, [stream, device] { stream->Begin(device); },
                              Qt::QueuedConnection);
    return std::make_unique<ThreadSound>(inThread_, stream);
}

} // namespace huntfield
