/*
 * Turns one received protocol message into a store Action. readAction parses the text with
 * readMessage, then actionFromMessage visits the payload variant with ToAction, which wraps each
 * payload in its action. Where that action needs them, ToAction also attaches the effect
 * interfaces held in ActionContext. A parse failure becomes an ActionReadResult that carries the
 * reason and no action.
 */
#include "store/Actions.h"

namespace torvo {

namespace {

// std::visit needs a callable for every payload alternative, so a new payload type will not
// compile until it gets an overload here. Payloads arrive as rvalues and are moved into their
// actions.
struct ToAction {
    // Held by reference, so the context only has to live for the one visit made in
    // actionFromMessage.
    const ActionContext& context;

    // An empty payload gives no action. readAction then returns an empty error with it, so the
    // message counts as done, not rejected.
    std::optional<Action> operator()(std::monostate) const { return std::nullopt; }
    std::optional<Action> operator()(RegisterWebClientResponse&& p) const {
        return RegisterWebClientAction{std::move(p), context.server};
    }
    std::optional<Action> operator()(UpdateControlPropsPayload&& p) const {
        return UpdateControlPropsAction{std::move(p)};
    }
    // Nothing is taken from this payload; the action carries only the server.
    std::optional<Action> operator()(AppBecomeActivePayload&&) const {
        return AppBecomeActiveAction{context.server};
    }
    std::optional<Action> operator()(AppBecomeInactivePayload&& p) const {
        return AppBecomeInactiveAction{std::move(p)};
    }
    std::optional<Action> operator()(SessionCrashedPayload&& p) const {
        return SessionCrashedAction{std::move(p)};
    }
    std::optional<Action> operator()(InvokeMethodPayload&& p) const {
        return InvokeMethodAction{std::move(p), context.server, context.window,
                                  context.pageServices};
    }
    std::optional<Action> operator()(AddPageControlsPayload&& p) const {
        return AddPageControlsAction{std::move(p)};
    }
    std::optional<Action> operator()(ReplacePageControlsPayload&& p) const {
        return ReplacePageControlsAction{std::move(p)};
    }
    std::optional<Action> operator()(PageControlsBatchPayload&& p) const {
        return PageControlsBatchAction{std::move(p)};
    }
    std::optional<Action> operator()(AppendControlPropsPayload&& p) const {
        return AppendControlPropsAction{std::move(p)};
    }
    std::optional<Action> operator()(CleanControlPayload&& p) const {
        return CleanControlAction{std::move(p)};
    }
    std::optional<Action> operator()(RemoveControlPayload&& p) const {
        return RemoveControlAction{std::move(p)};
    }
};

} // namespace

std::optional<Action> actionFromMessage(ReceivedMessage message, const ActionContext& context) {
    return std::visit(ToAction{context}, std::move(message.payload));
}

ActionReadResult readAction(std::string_view text, const ActionContext& context) {
    ReadResult read = readMessage(text);
    // Only this path fills the error. rejected() is true exactly here.
    if (!read)
        return {std::nullopt, read.error};
    return {actionFromMessage(std::move(*read.message), context), {}};
}

} // namespace torvo
