/*
 * Creates the store bindings that control elements use. Each method pairs a converter from the
 * store to one view model with the caller's builder inside a StoreBinding over the mixin's store,
 * and the controls and ancestor bindings also get an ignore condition. The lambdas capture their
 * arguments by value, so a binding keeps its own copies of the ids, the control and the type after
 * the call returns.
 */
#include "store/Bindings.h"

namespace torvo {

StoreBindingPtr<ControlsViewModel>
TorvoStoreMixin::withControls(std::vector<std::string> ids,
                              std::function<void(const ControlsViewModel&)> builder) const {
    auto converter = [ids](const Store& s) { return ControlsViewModel::fromStore(s, ids); };
    auto ignore = [ids](const Store& s) {
        bool anyAbsent = false;
        // The lookup sits on the left of ||, so it still runs after an earlier id was already
        // found absent.
        for (const std::string& id : ids)
            anyAbsent = !s.control(id) || anyAbsent; // read every id: each is an input
        return anyAbsent;
    };
    return std::make_unique<StoreBinding<ControlsViewModel>>(*store_, converter, std::move(builder),
                                                             ignore);
}

StoreBindingPtr<ControlTreeViewModel>
TorvoStoreMixin::withControlTree(ControlPtr control,
                                 std::function<void(const ControlTreeViewModel&)> builder) const {
    auto converter = [control](const Store& s) {
        // With control null, current is null too and fromStore gets null; when the store holds no
        // record under control->id, the control passed in is used as it stands.
        ControlPtr current = control ? s.control(control->id) : nullptr;
        return ControlTreeViewModel::fromStore(s, current ? current : control);
    };
    return std::make_unique<StoreBinding<ControlTreeViewModel>>(*store_, converter,
                                                                std::move(builder));
}

StoreBindingPtr<ControlAncestorViewModel> TorvoStoreMixin::withControlAncestor(
    std::string id, std::string ancestorType,
    std::function<void(const ControlAncestorViewModel&)> builder) const {
    auto converter = [id, ancestorType](const Store& s) {
        return ControlAncestorViewModel::fromStore(s, id, ancestorType);
    };
    // Only `id` is read here, so the condition does not depend on whether an ancestor of type
    // ancestorType exists.
    auto ignore = [id](const Store& s) { return !s.control(id); };
    return std::make_unique<StoreBinding<ControlAncestorViewModel>>(*store_, converter,
                                                                    std::move(builder), ignore);
}

StoreBindingPtr<PageArgsModel>
TorvoStoreMixin::withPageArgs(std::function<void(const PageArgsModel&)> builder) const {
    return std::make_unique<StoreBinding<PageArgsModel>>(
        *store_, [](const Store& s) { return PageArgsModel::fromStore(s); }, std::move(builder));
}

StoreBindingPtr<PageSizeViewModel>
TorvoStoreMixin::withPageSize(std::function<void(const PageSizeViewModel&)> builder) const {
    return std::make_unique<StoreBinding<PageSizeViewModel>>(
        *store_, [](const Store& s) { return PageSizeViewModel::fromStore(s); },
        std::move(builder));
}

StoreBindingPtr<TargetPlatform>
TorvoStoreMixin::withPagePlatform(std::function<void(const TargetPlatform&)> builder) const {
    return std::make_unique<StoreBinding<TargetPlatform>>(
        *store_, [](const Store& s) { return pagePlatformFromStore(s); }, std::move(builder));
}

} // namespace torvo
