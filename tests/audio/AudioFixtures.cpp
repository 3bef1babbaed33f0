#include "AudioFixtures.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace fixtures {

float sine(int64_t frame, int /*channel*/, double rate) {
  return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / rate));
}

void writeSound(const fs::path& file, int format, int rate, int channels, int64_t frames, const Signal& signal) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr) << file << ": " << sf_strerror(nullptr);
  constexpr int64_t kChunk = 4096;
  std::vector<float> chunk(static_cast<size_t>(kChunk * channels));
  for (int64_t start = 0; start < frames; start += kChunk) {
    const int64_t count = std::min(kChunk, frames - start);
    for (int64_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        chunk[static_cast<size_t>(i * channels + c)] = signal(start + i, c);
      }
    }
    ASSERT_EQ(sf_writef_float(sound, chunk.data(), count), count) << sf_strerror(sound);
  }
  ASSERT_EQ(sf_close(sound), 0);
}

void writeAac(const fs::path& file, AacContainer container, int rate, int channels, int64_t frames) {
  AVFormatContext* output = nullptr;
  const char* muxer = container == AacContainer::M4a ? "ipod" : "adts";
  ASSERT_GE(avformat_alloc_output_context2(&output, nullptr, muxer, file.c_str()), 0);
  const AVCodec* codec = avcodec_find_encoder_by_name("aac");
  ASSERT_NE(codec, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  encoder->sample_rate = rate;
  encoder->bit_rate = 128'000;
  encoder->time_base = AVRational{1, rate};
  av_channel_layout_default(&encoder->ch_layout, channels);
  if ((output->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  ASSERT_GE(avcodec_open2(encoder, codec, nullptr), 0);
  AVStream* stream = avformat_new_stream(output, nullptr);
  ASSERT_GE(avcodec_parameters_from_context(stream->codecpar, encoder), 0);
  stream->time_base = encoder->time_base;
  ASSERT_GE(avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE), 0);
  ASSERT_GE(avformat_write_header(output, nullptr), 0);

  AVPacket* packet = av_packet_alloc();
  const auto drain = [&] {
    while (avcodec_receive_packet(encoder, packet) >= 0) {
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(output, packet);
    }
  };
  AVFrame* frame = av_frame_alloc();
  for (int64_t start = 0; start < frames; start += encoder->frame_size) {
    frame->nb_samples = static_cast<int>(std::min<int64_t>(encoder->frame_size, frames - start));
    frame->format = encoder->sample_fmt;
    frame->sample_rate = rate;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
    for (int c = 0; c < channels; ++c) {
      auto* data = reinterpret_cast<float*>(frame->extended_data[c]);
      for (int i = 0; i < frame->nb_samples; ++i) {
        data[i] = sine(start + i, c, rate);
      }
    }
    frame->pts = start;
    ASSERT_GE(avcodec_send_frame(encoder, frame), 0);
    av_frame_unref(frame);
    drain();
  }
  avcodec_send_frame(encoder, nullptr);
  drain();
  ASSERT_GE(av_write_trailer(output), 0);
  avio_closep(&output->pb);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&encoder);
  avformat_free_context(output);
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

void writeSparse(const fs::path& file, uint64_t bytes) {
  std::ofstream(file, std::ios::binary).close();
  fs::resize_file(file, bytes);
}

}  // namespace fixtures
