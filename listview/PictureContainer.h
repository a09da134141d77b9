#pragma once
// Pictures for mini-HTML text.
//
// - THTMLPicture keeps a picture file's bytes as they are and decodes them through the picture
//   layer (ListGDIP.h) to measure and draw them; it reads the frame structure of GIF data itself
//   (frame count, the current frame's position, delays) and steps an animation on request.
// - THTMLPictureCache owns pictures addressed by URL (the ID), filled on demand by the renderer.
// - TPictureContainer is a component holding named pictures (TPictureItem) in a collection.
// - TDownLoadThread is started for web URLs with Asynch on; it ends at once and loads nothing:
//   web pictures are never fetched, and the download events are never raised.
//
// Ownership: a picture owns its bytes and its decoded image; the cache and the items own their
// pictures. Threads: everything runs on the thread that owns the objects (the UI thread); the
// download thread never touches its picture.

#include <cstdint>
#include <functional>
#include <memory>

#include "listview/ListGDIP.h"
#include "platform/core/Component.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/core/Threads.h"
#include "platform/gfx/Graphics.h"

namespace pl::listview {

using TDownloadProgressEvent = std::function<void(TObject* Sender, std::uint32_t dwSize, std::uint32_t dwTotSize)>;
using TDownloadCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(TObject* Sender)>;
using TDownloadErrorEvent = std::function<void(TObject* Sender, const String& err)>;

class THTMLPicture : public TGraphic {
 public:
  PL_CLASS(THTMLPicture, TGraphic)
  THTMLPicture();
  ~THTMLPicture() override;

  // Clears the picture (null also drops the bytes); from a THTMLPicture copies Stretch, Frame, ID
  // and the bytes and loads them; from a TPicture loads its graphic's file form; any other
  // source leaves the picture empty.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<THTMLPicture>(); }

  bool Empty() const override { return FIsEmpty; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int) override {}
  void SetHeight(int) override {}
  int MaxWidth() const { return FWidth; }
  int MaxHeight() const { return FHeight; }

  // The bytes of the file become the picture's and OnChange fires; an unreadable file leaves the
  // picture empty and raises nothing. Undecodable bytes are kept, with size 0.
  void LoadFromFile(const String& FileName) override;
  // The rest of the stream, as LoadFromFile.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  // As LoadFromStream without OnChange; WriteData writes the bytes (for stored forms).
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream);
  // An embedded resource of type RCDATA; a missing one loads nothing.
  void LoadFromResourceName(const String& ResName) override;
  // "RES://name" (the program's resources) and "FILE://path" load and set ID; any other URL
  // loads nothing: with Asynch off ID and the URL are set, with Asynch on Busy becomes (and
  // stays) true.
  void LoadFromURL(const String& URL);

  bool Stretch() const { return FStretched; }
  void SetStretch(bool Value) { FStretched = Value; }
  int Frame() const { return FFrame; }
  // Stores the frame (from 1); with data, reloads its position and fires OnFrameChange.
  void SetFrame(int Value);
  void FrameNext();
  void FramePrev();
  // One animation tick (a tenth of a second); true when the frame changed.
  bool Step();

  bool IsGIF() const;
  int FrameCount();
  // The delay of frame Frame (hundredths of a second), -1 for no such frame or no GIF.
  int GetFrameDelay(int Frame);
  int FrameXPos() const { return FFrameXPos; }
  int FrameYPos() const { return FFrameYPos; }
  int AnimMaxX() const { return FAnimMaxX; }
  int AnimMaxY() const { return FAnimMaxY; }

  bool Busy() const { return FThreadBusy; }
  bool Asynch() const { return FAsynch; }
  void SetAsynch(bool Value) { FAsynch = Value; }
  const String& ID() const { return FID; }
  void SetID(const String& Value) { FID = Value; }
  bool IsDB() const { return FIsDB; }
  void SetIsDB(bool Value) { FIsDB = Value; }
  const String& URL() const { return FURL; }

  // The picture's bytes (owned).
  TMemoryStream* Data() { return &FDatastream; }

  TNotifyEvent OnFrameChange;
  TDownloadProgressEvent OnDownLoadProgress;
  TDownloadCancelEvent OnDownLoadCancel;
  TDownloadCompleteEvent OnDownLoadComplete;
  TDownloadErrorEvent OnDownLoadError;

 protected:
  // Draws the decoded image scaled into Rect: BMP data as a framework bitmap with automatic
  // transparency, anything else through the picture layer. Nothing when empty.
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  void Clear(bool DropData);
  void LoadPicture();
  void TakeData(TStream& Stream, bool Notify);

  TMemoryStream FDatastream;
  bool FIsEmpty = true;
  bool FStretched = false;
  int FLogPixX = 96, FLogPixY = 96;
  String FURL;
  String FID;
  int FHeight = 0, FWidth = 0;
  bool FIsDB = false;
  bool FAsynch = true;
  bool FThreadBusy = false;
  int FFrame = 1;
  int FFrameCount = -1;
  std::uint16_t FFrameXPos = 0, FFrameYPos = 0, FFrameXSize = 0, FFrameYSize = 0;
  bool FFrameTransp = false;
  std::uint16_t FFrameDisposal = 0;
  std::uint16_t FAnimMaxX = 0, FAnimMaxY = 0;
  int FNextCount = -1;
  int FTimerCount = -1;
  std::unique_ptr<TGPImage> image_;  // decoded from FDatastream by LoadPicture
};

// Pictures addressed by URL; owns them.
class THTMLPictureCache : public TObject {
 public:
  PL_CLASS(THTMLPictureCache, TObject)
  ~THTMLPictureCache() override;
  THTMLPicture* AddPicture();
  // The first picture whose ID equals the text exactly; null when none.
  THTMLPicture* FindPicture(const String& ID) const;
  void ClearPictures();
  int Count() const { return static_cast<int>(list_.Count()); }
  THTMLPicture* Items(int Index) const { return list_.Items(Index); }
  // Steps every picture; true when any frame changed.
  bool Animate();

 private:
  TTypedList<THTMLPicture*> list_;
};

class TPictureItem : public TCollectionItem {
 public:
  PL_CLASS(TPictureItem, TCollectionItem)
  explicit TPictureItem(TCollection* Collection);
  ~TPictureItem() override;
  // From a TPictureItem: Name, Tag and the picture; any other class raises EInvalidCast.
  void Assign(TPersistent* Source) override;

  THTMLPicture* Picture() const { return FPicture.get(); }
  void SetPicture(THTMLPicture* Value) { FPicture->Assign(Value); }
  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  String DisplayName() const override { return FName; }

 private:
  std::unique_ptr<THTMLPicture> FPicture;
  String FName;
  int FTag = 0;
};

class TPictureCollection : public TCollection {
 public:
  PL_CLASS(TPictureCollection, TCollection)
  explicit TPictureCollection(TComponent* AOwner);
  TPictureItem* Add() { return static_cast<TPictureItem*>(TCollection::Add()); }
  TPictureItem* Insert(int Index) { return static_cast<TPictureItem*>(TCollection::Insert(Index)); }
  TPictureItem* Items(int Index) const { return static_cast<TPictureItem*>(TCollection::Items(Index)); }
  bool Animate();
};

class TPictureContainer : public TComponent {
 public:
  PL_CLASS(TPictureContainer, TComponent)
  explicit TPictureContainer(TComponent* AOwner);
  ~TPictureContainer() override;

  TPictureCollection* Items() { return FItems.get(); }
  // Copies the given collection's items into the container's own.
  void SetItems(TPictureCollection* Value);
  // The picture of the first item named Name, ignoring ASCII letter case; null when none.
  virtual THTMLPicture* FindPicture(const String& Name);
  String Version() const { return "2.0.0.0"; }
  void SetVersion(const String&) {}

 private:
  std::unique_ptr<TPictureCollection> FItems;
};

// Started for a web URL; ends at once, touching nothing, and frees itself.
class TDownLoadThread : public TThread {
 public:
  PL_CLASS(TDownLoadThread, TThread)
  explicit TDownLoadThread(THTMLPicture* aHTMLPicture);
  THTMLPicture* HTMLPicture;

 protected:
  void Execute() override {}
};

}  // namespace pl::listview
