#pragma once
// Store bindings: a converter turns the store into a view model; the builder runs only when the
// view model differs from the last one (distinct check), and not at all while the ignore-change
// condition holds. The store evaluates a binding only when something it read has changed.

#include "store/Store.h"
#include "store/ViewModels.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvo {

template <class ViewModel> class StoreBinding : public BindingBase {
public:
    using Converter = std::function<ViewModel(const Store&)>;
    using Builder = std::function<void(const ViewModel&)>;
    using IgnoreChange = std::function<bool(const Store&)>;

    // Converts at once and calls the builder with the first view model.
    StoreBinding(Store& store, Converter converter, Builder builder, IgnoreChange ignoreChange = {},
                 bool distinct = true)
        : BindingBase(store), converter_(std::move(converter)), builder_(std::move(builder)),
          ignoreChange_(std::move(ignoreChange)), distinct_(distinct) {
        track([this] {
            if (ignoreChange_)
                ignoreChange_(this->store());
            viewModel_ = converter_(this->store());
        });
        if (builder_)
            builder_(*viewModel_);
    }

    // The view model last given to the builder.
    const ViewModel& viewModel() const { return *viewModel_; }

protected:
    void onStoreChange() override {
        bool ignored = false;
        // The condition's reads join the earlier inputs, so an ignored binding still wakes up
        // when what it showed changes again or the condition clears.
        track([&] { ignored = ignoreChange_ && ignoreChange_(store()); }, true);
        if (ignored)
            return;
        std::optional<ViewModel> next;
        track([&] {
            if (ignoreChange_)
                ignoreChange_(store());
            next = converter_(store());
        });
        if (distinct_ && *next == *viewModel_)
            return;
        viewModel_ = std::move(next);
        if (builder_)
            builder_(*viewModel_);
    }

private:
    Converter converter_;
    Builder builder_;
    IgnoreChange ignoreChange_;
    bool distinct_;
    std::optional<ViewModel> viewModel_;
};

template <class ViewModel> using StoreBindingPtr = std::unique_ptr<StoreBinding<ViewModel>>;

// The binding operations every control element uses. Each returns a binding that lives as long as
// the element keeps it; the builder runs at once with the first view model and again whenever
// the view model changes.
class TorvoStoreMixin {
public:
    explicit TorvoStoreMixin(Store& store) : store_(&store) {}

    // The controls `ids`; store changes are ignored while any of them is absent.
    StoreBindingPtr<ControlsViewModel>
    withControls(std::vector<std::string> ids,
                 std::function<void(const ControlsViewModel&)> builder) const;
    // The visible subtree of `control` (its current record in the store, when there is one).
    StoreBindingPtr<ControlTreeViewModel>
    withControlTree(ControlPtr control,
                    std::function<void(const ControlTreeViewModel&)> builder) const;
    // The nearest ancestor of `id` of type `ancestorType`; changes ignored while `id` is absent.
    StoreBindingPtr<ControlAncestorViewModel>
    withControlAncestor(std::string id, std::string ancestorType,
                        std::function<void(const ControlAncestorViewModel&)> builder) const;
    StoreBindingPtr<PageArgsModel>
    withPageArgs(std::function<void(const PageArgsModel&)> builder) const;
    StoreBindingPtr<PageSizeViewModel>
    withPageSize(std::function<void(const PageSizeViewModel&)> builder) const;
    // The page's target platform (see pagePlatformFromStore).
    StoreBindingPtr<TargetPlatform>
    withPagePlatform(std::function<void(const TargetPlatform&)> builder) const;

    Store& store() const { return *store_; }

private:
    Store* store_;
};

} // namespace torvo
