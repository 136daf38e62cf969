#include "platform/audio/audio_log.h"

#include <alsa/asoundlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/os/text.h"

namespace audio {

namespace {

constinit os::LogSink g_sink;

// In the form of ALSA's own handler, which writes to standard error.
__attribute__((format(printf, 5, 6))) void ForwardAlsaMessage(const char* file, int line, const char* function,
                                                               int error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = os::FormatNarrow("ALSA lib %s:%i:(%s) ", file, line, function) + os::FormatNarrowV(format, args);
    va_end(args);
    if (error != 0) text += os::FormatNarrow(": %s", snd_strerror(error));
    g_sink.Write((text + "\n").c_str());
}

// A file in memory that OpenAL opens by its /proc name and writes at its own offset; the layer
// reads on from where it stopped.
class OpenAlLogFile {
public:
    void Open() {
        if (std::getenv("ALSOFT_LOGFILE") != nullptr) return;
        m_file = memfd_create("openal-log", MFD_CLOEXEC);
        if (m_file < 0) return;
        setenv("ALSOFT_LOGFILE", ("/proc/self/fd/" + std::to_string(m_file)).c_str(), 0);
    }

    void Forward() {
        if (m_file < 0) return;
        // OpenAL leaves its lines in its stream's buffer; only the stream of every file reaches it.
        std::fflush(nullptr);
        char block[4096];
        for (ssize_t got; (got = pread(m_file, block, sizeof block, m_read)) > 0;) {
            m_read += got;
            m_pending.append(block, static_cast<size_t>(got));
        }
        for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            g_sink.Write(m_pending.substr(0, end + 1).c_str());
            m_pending.erase(0, end + 1);
        }
    }

private:
    int m_file = -1;
    off_t m_read = 0;
    std::string m_pending;
};

std::mutex g_openAlLogMutex;
OpenAlLogFile* g_openAlLog = nullptr;

}  // namespace

void SetLogSink(LogSink sink) {
    g_sink.Set(sink);
    static std::once_flag routed;
    std::call_once(routed, [] {
        snd_lib_error_set_handler(ForwardAlsaMessage);
        // Never deleted: OpenAL keeps the file open to the end of the process.
        g_openAlLog = new OpenAlLogFile;
        g_openAlLog->Open();
    });
}

void ForwardOpenAlLog() {
    std::lock_guard lock(g_openAlLogMutex);
    if (g_openAlLog != nullptr) g_openAlLog->Forward();
}

}  // namespace audio
