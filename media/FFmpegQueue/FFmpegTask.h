#pragma once
// TFFmpeg is the conversion engine of one task of the task component: a TCustomFFmpeg that also
// keeps, per input and output slot, a copy of the record it was given and, per input slot, a
// probe for the opened input. It turns the records into its own option calls (EngineCalls.h) and
// performs such call lists.
//
// Ownership: the engine owns its stored record copies and its probes (made on first use, without
// an owner); a probe only adopts the engine's input context and is freed before the engine
// releases its files.
// Threads: everything here runs on the thread that drives the engine (the component's caller)
// while the engine is idle; the custom-hook binding callback of SetOutputFile runs on that
// thread, inside the call.

#include <functional>
#include <memory>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegQueue/EngineCalls.h"

namespace media {

class TFFmpeg : public TCustomFFmpeg {
 public:
  PL_CLASS(TFFmpeg, TCustomFFmpeg)

  // AMaxFiles (1..512, else EAssertionFailed) is also the number of record and probe slots.
  explicit TFFmpeg(int AMaxFiles);
  ~TFFmpeg() override;

  // A slot outside 0..AMaxFiles-1 raises EListError "List index out of bounds (%d)".
  // The probe of an input slot, made on first use.
  TAVProbe* GetAVProbe(int ASlot);
  // Store a copy of the record in the slot (replacing an earlier copy).
  void SetInputOptions(int ASlot, const TInputOptions& AOptions);
  void SetOutputOptions(int ASlot, const TOutputOptions& AOptions);
  // Reset the slot's copy to the defaults when there is one.
  void ResetInputOptions(int ASlot);
  void ResetOutputOptions(int ASlot);

  // Applies an extra-option text (ExtOptionCalls). Raises what the options raise.
  void ParseExtOptions(const String& AText, bool AWithCodecs);
  // Performs calls in order; stops at the first that raises and lets the error through. An
  // unknown call or a wrong argument count raises EAssertionFailed.
  void ApplyCall(const TEngineCall& ACall);
  void ApplyCalls(const TEngineCalls& ACalls);

  // Prepares the next input (slot nb_input_files()): with a record, an empty FileName in the
  // caller's record becomes AFileName, a copy goes into the slot and the record's options are
  // applied (InputOptionsCalls); without one the slot's copy is reset. The caller opens the input
  // (OptInputFile) afterwards. Raises what the options raise.
  void ApplyInputOptions(const String& AFileName, PInputOptions AOptions);
  // Adds the next output (slot nb_output_files()): with a record, an empty FileName in the
  // caller's record becomes AFileName, a copy goes into the slot, the record's calls
  // (OutputFileCalls) run, AOnCustomHook is called when the record asks for CustomHook, and the
  // record's Join is the join request; without one the slot's copy is reset. Then the output is
  // created (OptOutputFile) and its extra streams added (StreamOptionCalls). False, with the
  // reason in AErrMsg, when an option or the output is refused (pl::Exception and its kind are
  // caught; the slot's copy is then reset) or when an extra stream fails, in which case the
  // output stays added. The caller checks the output limit before.
  bool SetOutputFile(const String& AFileName, POutputOptions AOptions, String& AErrMsg,
                     const std::function<void()>& AOnCustomHook = nullptr);

  // Whether an output's record asked for the custom hook.
  bool WantsCustomHook() const;

  // The file limit given at creation: the most inputs and the most outputs.
  int MaxFiles() const { return FMaxFiles; }

  // The opened input context of an input file (0..nb_input_files()-1, else EListError).
  AVFormatContext* InputFormatContext(int AIndex) const;

 protected:
  friend struct TTaskCallAccess;  // the executor's rows

  std::vector<std::unique_ptr<TAVProbe>> FAVProbes;            // input slots
  std::vector<std::unique_ptr<TInputOptions>> FInputOptions;   // input slots
  std::vector<std::unique_ptr<TOutputOptions>> FOutputOptions;  // output slots

 private:
  void CheckSlot(int ASlot) const;
};

}  // namespace media
