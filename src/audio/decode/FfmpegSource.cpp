#include "audio/decode/FfmpegSource.hpp"

#include "audio/AudioLimits.hpp"
#include "common/CHandle.hpp"
#include "common/SharedLibrary.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <memory>
#include <optional>
#include <string>

namespace plinkhaven {

namespace {

/// FFmpeg's entry points, opened with its libraries on the first AAC file rather than linked: they
/// and the seventy-odd codec libraries they pull in take some 11 MB resident in every process, and
/// only an imported AAC sound needs them. Named as in FFmpeg.
struct Ffmpeg {
  decltype(&::av_dict_set) av_dict_set;
  decltype(&::av_dict_free) av_dict_free;
  decltype(&::av_strerror) av_strerror;
  decltype(&::av_log_set_level) av_log_set_level;
  decltype(&::av_rescale) av_rescale;
  decltype(&::av_rescale_q) av_rescale_q;
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info;
  decltype(&::av_find_best_stream) av_find_best_stream;
  decltype(&::av_read_frame) av_read_frame;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::avcodec_find_decoder) avcodec_find_decoder;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_unref) av_packet_unref;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_frame_free) av_frame_free;
};

/// Loaded once, by whichever thread reads AAC first, and kept; the error when it cannot be.
const Result<Ffmpeg, AudioError>& ffmpeg() {
  static const Result<Ffmpeg, AudioError> loaded = []() -> Result<Ffmpeg, AudioError> {
    // The major version of the headers built against: another one is another interface.
    SharedLibrary library("libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR));
    if (!library.opened()) {
      return AudioError::platform("AAC needs " + library.name() + ", which could not be loaded");
    }
    // The handle's scope takes in libavcodec and libavutil, which libavformat itself needs.
    Ffmpeg f{};
    library.bind(f.av_dict_set, "av_dict_set");
    library.bind(f.av_dict_free, "av_dict_free");
    library.bind(f.av_strerror, "av_strerror");
    library.bind(f.av_log_set_level, "av_log_set_level");
    library.bind(f.av_rescale, "av_rescale");
    library.bind(f.av_rescale_q, "av_rescale_q");
    library.bind(f.avformat_open_input, "avformat_open_input");
    library.bind(f.avformat_find_stream_info, "avformat_find_stream_info");
    library.bind(f.av_find_best_stream, "av_find_best_stream");
    library.bind(f.av_read_frame, "av_read_frame");
    library.bind(f.avformat_close_input, "avformat_close_input");
    library.bind(f.avcodec_find_decoder, "avcodec_find_decoder");
    library.bind(f.avcodec_alloc_context3, "avcodec_alloc_context3");
    library.bind(f.avcodec_parameters_to_context, "avcodec_parameters_to_context");
    library.bind(f.avcodec_open2, "avcodec_open2");
    library.bind(f.avcodec_send_packet, "avcodec_send_packet");
    library.bind(f.avcodec_receive_frame, "avcodec_receive_frame");
    library.bind(f.avcodec_free_context, "avcodec_free_context");
    library.bind(f.av_packet_alloc, "av_packet_alloc");
    library.bind(f.av_packet_unref, "av_packet_unref");
    library.bind(f.av_packet_free, "av_packet_free");
    library.bind(f.av_frame_alloc, "av_frame_alloc");
    library.bind(f.av_frame_unref, "av_frame_unref");
    library.bind(f.av_frame_free, "av_frame_free");
    if (!library.missing().empty()) {
      return AudioError::platform(library.name() + " lacks " + library.missing());
    }
    f.av_log_set_level(AV_LOG_QUIET);
    return f;
  }();
  return loaded;
}

/// Only once ffmpeg() has loaded.
const Ffmpeg& av() { return ffmpeg().value(); }

// FFmpeg's destroy functions take the pointer's address, to null it.
void closeFormat(AVFormatContext* context) { av().avformat_close_input(&context); }
void freeCodec(AVCodecContext* context) { av().avcodec_free_context(&context); }
void freePacket(AVPacket* packet) { av().av_packet_free(&packet); }
void freeFrame(AVFrame* frame) { av().av_frame_free(&frame); }

AudioError avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av().av_strerror(code, text, sizeof text);
  return AudioError::platform(text);
}

struct Options {
  AVDictionary* dictionary = nullptr;
  Options() {
    // The MP4 family and raw ADTS: the only containers of AAC that the file chooser offers.
    av().av_dict_set(&dictionary, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,aac", 0);
    av().av_dict_set(&dictionary, "codec_whitelist", "aac", 0);
    av().av_dict_set(&dictionary, "protocol_whitelist", "file", 0);
  }
  ~Options() { av().av_dict_free(&dictionary); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
};

/// Appends the frame's samples, averaged over its channels, up to `limit` samples in all.
/// Fails for a sample format other than planar or packed float.
bool appendMono(const AVFrame& frame, size_t limit, std::vector<float>& out) {
  const int channels = frame.ch_layout.nb_channels;
  if (channels <= 0) {
    return false;
  }
  const auto format = static_cast<AVSampleFormat>(frame.format);
  if (format != AV_SAMPLE_FMT_FLTP && format != AV_SAMPLE_FMT_FLT) {
    return false;
  }
  const float scale = 1.0F / static_cast<float>(channels);
  for (int i = 0; i < frame.nb_samples && out.size() < limit; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      sum += format == AV_SAMPLE_FMT_FLTP ? reinterpret_cast<const float*>(frame.extended_data[c])[i]
                                          : reinterpret_cast<const float*>(frame.data[0])[i * channels + c];
    }
    out.push_back(sum * scale);
  }
  return true;
}

}  // namespace

namespace FfmpegSource {

Result<MonoSource, AudioError> read(const std::filesystem::path& file) {
  if (!ffmpeg()) {
    return ffmpeg().error();
  }

  // The "file:" prefix keeps a name with a colon from being read as another protocol.
  const std::string url = "file:" + file.string();
  AVFormatContext* rawFormat = nullptr;
  int rc = 0;
  {
    Options options;
    rc = av().avformat_open_input(&rawFormat, url.c_str(), nullptr, &options.dictionary);
  }
  if (rc < 0) {
    return avError(rc);
  }
  const CHandle<AVFormatContext, &closeFormat> format(rawFormat);
  if ((rc = av().avformat_find_stream_info(format.get(), nullptr)) < 0) {
    return avError(rc);
  }
  const int index = av().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) {
    return avError(index);
  }
  const AVStream* stream = format->streams[index];
  const AVCodecParameters* parameters = stream->codecpar;
  if (parameters->codec_id != AV_CODEC_ID_AAC) {
    return avError(AVERROR_DECODER_NOT_FOUND);
  }

  const int rate = parameters->sample_rate;
  const int channels = parameters->ch_layout.nb_channels;
  const uint32_t channelCount = channels > 0 ? static_cast<uint32_t>(channels) : 0;
  // A raw ADTS stream has no length field: FFmpeg guesses one from the bit rate. Such a stream is
  // decoded up to one frame past the longest allowed sound and checked by what it really held.
  const bool guessedLength = format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
  int64_t frames = 0;
  if (guessedLength) {
    frames = rate > 0 ? static_cast<int64_t>(AudioLimits::kMaxSeconds * rate) + 1 : 0;
  } else if (rate > 0 && stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    frames = av().av_rescale_q(stream->duration, stream->time_base, AVRational{1, rate});
  } else if (rate > 0 && format->duration != AV_NOPTS_VALUE && format->duration > 0) {
    frames = av().av_rescale(format->duration, rate, AV_TIME_BASE);
  }
  if (auto limits = AudioLimits::validate(guessedLength ? 1 : frames, rate, channelCount); !limits) {
    return limits.error();
  }

  const AVCodec* codec = av().avcodec_find_decoder(parameters->codec_id);
  const CHandle<AVCodecContext, &freeCodec> decoder(av().avcodec_alloc_context3(codec));
  const CHandle<AVPacket, &freePacket> packet(av().av_packet_alloc());
  const CHandle<AVFrame, &freeFrame> frame(av().av_frame_alloc());
  if (codec == nullptr || !decoder || !packet || !frame) {
    return AudioError::damaged();
  }
  if ((rc = av().avcodec_parameters_to_context(decoder.get(), parameters)) < 0 ||
      (rc = av().avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
    return avError(rc);
  }

  const auto limit = static_cast<size_t>(frames);
  MonoSource source{static_cast<double>(rate), {}};
  source.samples.reserve(limit);
  const auto drain = [&]() -> int {
    while ((rc = av().avcodec_receive_frame(decoder.get(), frame.get())) >= 0) {
      const bool usable = appendMono(*frame, limit, source.samples);
      av().av_frame_unref(frame.get());
      if (!usable) {
        return AVERROR_PATCHWELCOME;
      }
    }
    return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF ? 0 : rc;
  };
  while (source.samples.size() < limit && av().av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == index) {
      rc = av().avcodec_send_packet(decoder.get(), packet.get());
      if (rc >= 0) {
        rc = drain();
      }
    }
    av().av_packet_unref(packet.get());
    if (rc < 0) {
      return rc == AVERROR_PATCHWELCOME ? AudioError::damaged() : avError(rc);
    }
  }
  av().avcodec_send_packet(decoder.get(), nullptr);
  if ((rc = drain()) < 0) {
    return rc == AVERROR_PATCHWELCOME ? AudioError::damaged() : avError(rc);
  }
  if (guessedLength && !source.samples.empty()) {
    if (auto limits = AudioLimits::validate(static_cast<int64_t>(source.samples.size()), rate, channelCount);
        !limits) {
      return limits.error();
    }
  }
  return source;
}

}  // namespace FfmpegSource

}  // namespace plinkhaven
