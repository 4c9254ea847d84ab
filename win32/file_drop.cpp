#include "file_drop.h"

#include <ole2.h>
#include <shellapi.h>

#include <utility>

namespace zerft {

namespace {

class FileDropTarget final : public IDropTarget {
 public:
  FileDropTarget(IDropTarget* inner, std::function<void(const std::wstring&)> dropped)
      : inner_(inner), dropped_(std::move(dropped)) {
    inner_->AddRef();
  }
  FileDropTarget(const FileDropTarget&) = delete;
  FileDropTarget& operator=(const FileDropTarget&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                      DWORD* effect) override {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    files_ = data != nullptr && data->QueryGetData(&format) == S_OK;
    if (!files_) return inner_->DragEnter(data, keys, point, effect);
    *effect = (*effect & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override {
    if (!files_) return inner_->DragOver(keys, point, effect);
    *effect = (*effect & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return files_ ? S_OK : inner_->DragLeave(); }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                 DWORD* effect) override {
    if (!files_) return inner_->Drop(data, keys, point, effect);
    files_ = false;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK) return E_UNEXPECTED;
    std::wstring path;
    if (auto* drop = static_cast<HDROP>(::GlobalLock(medium.hGlobal))) {
      const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
      path.resize(length + 1);
      path.resize(::DragQueryFileW(drop, 0, path.data(), length + 1));
      ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    *effect = DROPEFFECT_COPY;
    if (!path.empty()) dropped_(path);
    return S_OK;
  }

 private:
  ~FileDropTarget() { inner_->Release(); }

  IDropTarget* inner_;
  std::function<void(const std::wstring&)> dropped_;
  ULONG references_ = 1;
  bool files_ = false;  // the drag going on carries files
};

}  // namespace

void TakeDroppedFiles(HWND box, std::function<void(const std::wstring& path)> dropped) {
  // Where the system keeps the target that a window registered.
  auto* inner = static_cast<IDropTarget*>(::GetPropW(box, L"OleDropTargetInterface"));
  if (inner == nullptr) return;
  auto* target = new FileDropTarget(inner, std::move(dropped));
  if (::RevokeDragDrop(box) == S_OK && ::RegisterDragDrop(box, target) != S_OK) {
    ::RegisterDragDrop(box, inner);
  }
  target->Release();  // the registration holds it from now on
}

}  // namespace zerft
