// The transcoder's option contexts.

#include <mutex>

#include "media/FFmpegLoader/FFUtils.h"

namespace media {
namespace {

// The option flag that marks an option of each media type's context; 0 matches any option.
constexpr int kTypeFlags[5] = {AV_OPT_FLAG_VIDEO_PARAM, AV_OPT_FLAG_AUDIO_PARAM, 0,
                               AV_OPT_FLAG_SUBTITLE_PARAM, 0};

// The debug-option hook and its lock, made on first use: the hook is set by another unit's
// start-up code, which may run before this unit's namespace-scope objects are made.
struct TDebugHook {
  std::mutex mutex;
  std::function<void()> hook;
};
TDebugHook& DebugHook() {
  static TDebugHook* debugHook = new TDebugHook;  // lives to the end of the process
  return *debugHook;
}

bool Allocated(const TFFOptions& opts) {
  for (AVCodecContext* c : opts.avcodec_opts)
    if (!c) return false;
  return opts.avformat_opts && opts.sws_opts;
}

// Sets `name` on obj when obj knows it: found becomes the option, ret the result; a flag option
// set adds obj to `targets`.
void SetOnObject(void* obj, const String& name, const String& value, const AVOption*& found, int& ret,
                 std::vector<const void*>& targets) {
  const AVOption* option = ff::av_opt_find(obj, name.c_str(), nullptr, 0, 0);
  if (!option) return;
  found = option;
  ret = ff::av_opt_set(obj, name.c_str(), value.c_str(), 0);
  if (ret >= 0 && option->type == AV_OPT_TYPE_FLAGS) targets.push_back(obj);
}

bool IsFlagOption(void* obj, const String& name) {
  const AVOption* option = ff::av_opt_find(obj, name.c_str(), nullptr, 0, 0);
  return option && option->type == AV_OPT_TYPE_FLAGS;
}

void RunDebugHook() {
  std::function<void()> hook;
  {
    std::lock_guard lock(DebugHook().mutex);
    hook = DebugHook().hook;
  }
  if (hook) hook();
}

}  // namespace

void InitFFOptions(TFFOptions& opts) { opts = TFFOptions{}; }

bool AllocFFOptions(TFFOptions& opts, int sws_flags) {
  for (int i = 0; i < 5; ++i) {
    opts.avcodec_opts[i] = ff::avcodec_alloc_context3(nullptr);
    if (opts.avcodec_opts[i]) opts.avcodec_opts[i]->codec_type = static_cast<AVMediaType>(i);
  }
  opts.avformat_opts = ff::avformat_alloc_context();
  opts.sws_opts = ff::sws_alloc_context();
  if (opts.sws_opts) ff::av_opt_set_int(opts.sws_opts, "sws_flags", sws_flags, 0);
  if (Allocated(opts)) return true;
  FreeFFOptions(opts);
  return false;
}

void FreeFFOptions(TFFOptions& opts) {
  for (AVCodecContext*& c : opts.avcodec_opts)
    if (c) ff::avcodec_free_context(&c);
  if (opts.avformat_opts) ff::avformat_free_context(opts.avformat_opts);
  if (opts.sws_opts) ff::sws_freeContext(opts.sws_opts);
  InitFFOptions(opts);
}

bool SetDefaultOption(TFFOptions& opts, const String& name, const String& value) {
  if (pl::Trim(name).empty() || pl::Trim(value).empty() || !Allocated(opts)) return false;
  const AVOption* found = nullptr;
  int ret = 0;
  std::vector<const void*> flagTargets;
  // Searched on the video context with each type's flag; set on that type's context.
  for (int t = 0; t < 5; ++t) {
    const AVOption* option =
        ff::av_opt_find(opts.avcodec_opts[0], name.c_str(), nullptr, kTypeFlags[t], 0);
    if (!option) continue;
    found = option;
    ret = ff::av_opt_set(opts.avcodec_opts[t], name.c_str(), value.c_str(), 0);
    if (ret < 0) break;
    if (option->type == AV_OPT_TYPE_FLAGS) flagTargets.push_back(opts.avcodec_opts[t]);
  }
  if (!found) SetOnObject(opts.avformat_opts, name, value, found, ret, flagTargets);
  if (!found) SetOnObject(opts.sws_opts, name, value, found, ret, flagTargets);
  if (!found) {
    static constexpr struct {
      char prefix;
      int type;
    } kPrefixes[] = {{'a', AVMEDIA_TYPE_AUDIO}, {'v', AVMEDIA_TYPE_VIDEO}, {'s', AVMEDIA_TYPE_SUBTITLE}};
    for (const auto& p : kPrefixes)
      if (name[0] == p.prefix)
        SetOnObject(opts.avcodec_opts[p.type], name.substr(1), value, found, ret, flagTargets);
  }
  if (!found) return false;
  if (ret < 0) {
    ff::av_log(nullptr, AV_LOG_ERROR, "Invalid value \"%s\" for option \"%s\"\n", value.c_str(),
               name.c_str());
    return false;
  }
  opts.opt_names.emplace_back(found->name);
  for (const void* target : flagTargets) opts.flag_texts.push_back({target, found->name, value});
  if (opts.avcodec_opts[0]->debug != 0 || opts.avformat_opts->debug != 0) RunDebugHook();
  return true;
}

void SetContextOptions(const TFFOptions& opts, void* ctx, void* opts_ctx, int flags) {
  if (!ctx || !opts_ctx) return;
  for (const String& name : opts.opt_names) {
    if (IsFlagOption(opts_ctx, name)) continue;
    std::uint8_t* value = nullptr;
    if (ff::av_opt_get(opts_ctx, name.c_str(), 0, &value) < 0 || !value) continue;
    if (ff::av_opt_find(opts_ctx, name.c_str(), nullptr, flags, 0)) {
      const int ret = ff::av_opt_set(ctx, name.c_str(), reinterpret_cast<const char*>(value), 0);
      if (ret < 0 && ret != AVERROR_OPTION_NOT_FOUND)
        ff::av_log(nullptr, AV_LOG_ERROR, "Invalid value \"%s\" for option \"%s\"\n",
                   reinterpret_cast<const char*>(value), name.c_str());
    }
    ff::av_free(value);
  }
  for (const TFlagText& flag : opts.flag_texts) {
    if (flag.target != opts_ctx || !ff::av_opt_find(opts_ctx, flag.name.c_str(), nullptr, flags, 0))
      continue;
    const int ret = ff::av_opt_set(ctx, flag.name.c_str(), flag.text.c_str(), 0);
    if (ret < 0 && ret != AVERROR_OPTION_NOT_FOUND)
      ff::av_log(nullptr, AV_LOG_ERROR, "Invalid value \"%s\" for option \"%s\"\n", flag.text.c_str(),
                 flag.name.c_str());
  }
}

void SetDebugOptionHook(std::function<void()> hook) {
  std::lock_guard lock(DebugHook().mutex);
  DebugHook().hook = std::move(hook);
}

}  // namespace media
