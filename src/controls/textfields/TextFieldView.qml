import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout
import Torvo.Elements 1.0
import Torvo.Controls
import Torvo.Controls.TextFields

// The view of the text fields: the kit's material field (single or multi-line) or its
// iOS-style twin, with the control's editing rules. The editor survives rebuilds; it is made
// anew only when the form changes.
FieldBox {
    id: root
    property QtObject control
    readonly property string form: !control ? ""
        : (control.cupertino ? "cupertino" : "material") + (control.multiline ? "Area" : "Line")
    readonly property var deco: control ? control.decoration : ({})
    readonly property var box: control ? control.box : ({})
    readonly property bool paintsBox: !!control && control.boxDecoration !== undefined

    defaultWidth: !!control && control.defaultWidth
    // Right-to-left text ("rtl", or inherited) mirrors the field and its alignment.
    LayoutMirroring.enabled: !!control && control.rtl
    LayoutMirroring.childrenInherit: true
    fillHeight: !!control && control.fitParentSize

    // The decoration's parts given as child controls, each an element in its own box.
    component Part: LayoutBox {
        property string partId
        ChildControls { control: root.control; ids: parent.partId !== "" ? [parent.partId] : [] }
    }
    // A part's element, or null when the control has no such child.
    function part(item) { return item.partId !== "" ? item : null }
    property Item labelPart: Part { partId: root.deco.labelId ?? "" }
    property Item iconPart: Part { partId: root.deco.iconId ?? "" }
    property Item prefixIconPart: Part { partId: root.deco.prefixIconId ?? "" }
    property Item suffixIconPart: Part { partId: root.deco.suffixIconId ?? "" }
    property Item prefixPart: Part { partId: root.deco.prefixId ?? root.box.prefixId ?? "" }
    property Item suffixPart: Part { partId: root.deco.suffixId ?? root.box.suffixId ?? "" }
    property Item helperPart: Part { partId: root.deco.helperId ?? "" }
    property Item errorPart: Part { partId: root.deco.errorId ?? "" }
    property Item counterPart: Part { partId: root.deco.counterId ?? "" }

    // The caret as the control styles it: color (another while the field shows an error),
    // width, height and corner radius; it blinks, or fades in and out.
    readonly property bool showsError: (deco.errorText ?? "") !== "" || (deco.errorId ?? "") !== ""
    Component {
        id: caret
        Item {
            id: caretItem
            readonly property Item editor: parent
            property bool lit: true
            width: root.control.cursorWidth
            visible: !!editor && editor.cursorVisible && editor.selectionStart === editor.selectionEnd
            Rectangle {
                width: parent.width
                height: isNaN(root.control.cursorHeight) ? parent.height : root.control.cursorHeight
                anchors.verticalCenter: parent.verticalCenter
                radius: Math.min(root.control.cursorRadius, width / 2)
                color: root.showsError && root.control.cursorErrorColor.valid ? root.control.cursorErrorColor
                     : root.control.cursorColor.valid ? root.control.cursorColor
                     : root.control.cupertino ? Kit.theme.cupertino.primaryColor : Kit.theme.colors.primary
                opacity: caretItem.lit ? 1 : 0
                Behavior on opacity {
                    enabled: root.control.animateCursorOpacity
                    NumberAnimation { duration: 250 * caretItem.Kit.theme.animationScale }
                }
            }
            Timer {
                id: blink
                running: caretItem.visible && interval > 0
                repeat: true
                interval: Qt.styleHints.cursorFlashTime / 2
                onTriggered: caretItem.lit = !caretItem.lit
            }
            Connections {
                target: caretItem.editor
                function onCursorPositionChanged() { caretItem.lit = true; blink.restart() }
            }
        }
    }

    Loader {
        id: loader
        sourceComponent: ({
            materialLine: materialLine, materialArea: materialArea,
            cupertinoLine: cupertinoLine, cupertinoArea: cupertinoArea
        })[root.form] ?? null
    }

    // What every form does with its editor: write-back, formatting, echo-safe replacement,
    // focus, taps, the context menu, submission and the control's text attributes.
    component EditorLogic: Item {
        id: logic
        required property Item editor
        // The text the field last showed or sent.
        property string acceptedText
        property bool replacing: false
        readonly property int focusSerial: root.control.focusSerial
        anchors.fill: parent

        function replace(text) {
            replacing = true
            editor.text = text
            replacing = false
            acceptedText = text
        }
        Connections {
            target: logic.editor
            function onTextChanged() {
                const editor = logic.editor
                if (logic.replacing || editor.text === logic.acceptedText)
                    return
                const result = root.control.format(logic.acceptedText, editor.text,
                                                   editor.cursorPosition)
                if (result.text !== editor.text) {
                    logic.replacing = true
                    editor.text = result.text
                    editor.cursorPosition = result.cursor
                    logic.replacing = false
                }
                if (result.text === logic.acceptedText)
                    return
                logic.acceptedText = result.text
                root.control.edited(result.text)
            }
            function onActiveFocusChanged() { root.control.focusChange(logic.editor.activeFocus) }
        }
        Connections {
            target: root.control
            function onTextReplaced(text) { logic.replace(text) }
        }
        onFocusSerialChanged: editor.forceActiveFocus()
        // A single tap sends "click"; the taps that complete a double or triple tap do not.
        property real lastTap: 0
        property int taps: 0
        Connections {
            target: logic.editor
            function onPressed(event) {
                if (event.button === Qt.RightButton && logic.editor.enabled)
                    menu.popup()
            }
            function onReleased(event) {
                if (event.button !== Qt.LeftButton)
                    return
                const now = Date.now()
                logic.taps = now - logic.lastTap < Qt.styleHints.mouseDoubleClickInterval
                    ? logic.taps + 1 : 1
                logic.lastTap = now
                if (logic.taps === 1)
                    root.control.tap()
            }
        }
        HoverHandler {
            cursorShape: root.control.cursorShape >= 0 ? root.control.cursorShape : Qt.IBeamCursor
        }
        // "ignorePointers": presses, wheels and hovers stop here.
        MouseArea {
            anchors.fill: parent
            z: 1
            enabled: root.control.ignorePointers
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onWheel: wheel => wheel.accepted = true
        }
        TextEditMenu {
            id: menu
            editor: logic.editor
            obscured: root.control.obscured
        }
        Component.onCompleted: {
            replace(root.control.initialText)
            if (root.control.autofocus || root.control.focusSerial > 0)
                editor.forceActiveFocus()
        }

        Binding { target: logic.editor; property: "cursorDelegate"; value: caret }
        // The control's text attributes, over the kit's defaults.
        Binding {
            target: logic.editor; property: "font"; value: root.control.font
            when: root.control.hasFont
        }
        Binding {
            target: logic.editor; property: "color"
            value: logic.editor.activeFocus && root.control.focusedColor.valid
                ? root.control.focusedColor : root.control.color
            when: logic.editor.enabled && ((logic.editor.activeFocus && root.control.focusedColor.valid)
                  || root.control.color.valid)
        }
        Binding {
            target: logic.editor; property: "selectionColor"; value: root.control.selectionColor
            when: root.control.selectionColor.valid
        }
        Binding {
            target: logic.editor; property: "horizontalAlignment"
            value: root.control.horizontalAlignment
        }
        Binding {
            target: logic.editor; property: "verticalAlignment"
            value: root.control.textVerticalAlign < 0 ? Text.AlignTop
                 : root.control.textVerticalAlign > 0 ? Text.AlignBottom : Text.AlignVCenter
            when: !isNaN(root.control.textVerticalAlign)
        }
    }

    // Enter without Shift submits a "shiftEnter" field (once per key press, not per repeat)
    // and inserts nothing; Shift+Enter breaks the line.
    function shiftEnterKey(event, pressed) {
        if (!root.control.shiftEnter || (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                || (event.modifiers & Qt.ShiftModifier))
            return
        event.accepted = true
        if (pressed && !event.isAutoRepeat)
            root.control.submitShiftEnter()
    }

    // Password fields hide their text from input methods too.
    readonly property int hints: !control ? 0 : control.inputMethodHints
        | (control.obscured ? Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)

    Component {
        id: materialLine
        TextField {
            id: field
            EditorLogic { editor: field }
            enabled: !root.control.disabled
            readOnly: root.control.readOnly
            echoMode: root.control.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: root.control.obscuringCharacter
            inputMethodHints: root.hints
            maximumLength: root.control.maxLength > 0 ? root.control.maxLength : 32767
            selectByMouse: root.control.selectByMouse
            activeFocusOnPress: root.control.canRequestFocus
            activeFocusOnTab: root.control.canRequestFocus
            cursorVisible: activeFocus && root.control.showCursor
            onAccepted: root.control.submit(text)

            label: root.deco.label ?? ""
            hint: root.deco.hint ?? ""
            helperText: root.deco.helperText ?? ""
            errorText: root.deco.errorText ?? ""
            counterText: root.deco.counterText ?? ""
            prefixText: root.deco.prefixText ?? ""
            suffixText: root.deco.suffixText ?? ""
            leadingIconGlyph: root.deco.leadingIconGlyph ?? ""
            leadingIconFamily: root.deco.leadingIconFamily || iconFamily
            trailingIconGlyph: root.deco.trailingIconGlyph ?? ""
            trailingIconFamily: root.deco.trailingIconFamily || iconFamily
            onTrailingIconTapped: if (root.deco.trailingIsReveal) root.control.toggleReveal()
            labelItem: root.part(root.labelPart)
            outerIconItem: root.part(root.iconPart)
            leadingIconItem: root.part(root.prefixIconPart)
            trailingIconItem: root.part(root.suffixIconPart)
            prefixItem: root.part(root.prefixPart)
            suffixItem: root.part(root.suffixPart)
            helperItem: root.part(root.helperPart)
            errorItem: root.part(root.errorPart)
            counterItem: root.part(root.counterPart)
            outerIconGlyph: root.deco.outerIconGlyph ?? ""
            outerIconFamily: root.deco.outerIconFamily || iconFamily
            labelStyle: root.deco.labelStyle ?? null
            hintStyle: root.deco.hintStyle ?? null
            helperStyle: root.deco.helperStyle ?? null
            errorStyle: root.deco.errorStyle ?? null
            counterStyle: root.deco.counterStyle ?? null
            prefixStyle: root.deco.prefixStyle ?? null
            suffixStyle: root.deco.suffixStyle ?? null
            variant: root.deco.variant ?? "outlined"
            borderKind: root.deco.borderKind ?? "outline"
            borderRadius: root.deco.borderRadius ?? 4
            borderColor: root.deco.borderColor
            borderWidth: root.deco.borderWidth
            focusedBorderColor: root.deco.focusedBorderColor
            focusedBorderWidth: root.deco.focusedBorderWidth
            Binding on fillColor { when: !!root.deco.fillColor; value: root.deco.fillColor }
        }
    }
    Component {
        id: materialArea
        TextArea {
            id: area
            EditorLogic { editor: area }
            enabled: !root.control.disabled
            readOnly: root.control.readOnly
            inputMethodHints: root.hints
            selectByMouse: root.control.selectByMouse
            activeFocusOnPress: root.control.canRequestFocus
            activeFocusOnTab: root.control.canRequestFocus
            cursorVisible: activeFocus && root.control.showCursor
            minLines: root.control.minLines
            maxLines: root.control.maxLines
            Keys.onPressed: event => root.shiftEnterKey(event, true)
            Keys.onReleased: event => root.shiftEnterKey(event, false)

            label: root.deco.label ?? ""
            hint: root.deco.hint ?? ""
            helperText: root.deco.helperText ?? ""
            errorText: root.deco.errorText ?? ""
            counterText: root.deco.counterText ?? ""
            labelItem: root.part(root.labelPart)
            helperItem: root.part(root.helperPart)
            errorItem: root.part(root.errorPart)
            counterItem: root.part(root.counterPart)
            labelStyle: root.deco.labelStyle ?? null
            hintStyle: root.deco.hintStyle ?? null
            helperStyle: root.deco.helperStyle ?? null
            errorStyle: root.deco.errorStyle ?? null
            counterStyle: root.deco.counterStyle ?? null
            filled: root.deco.variant === "filled"
            borderKind: root.deco.borderKind ?? "outline"
            borderRadius: root.deco.borderRadius ?? 4
            borderColor: root.deco.borderColor
            borderWidth: root.deco.borderWidth
            focusedBorderColor: root.deco.focusedBorderColor
            focusedBorderWidth: root.deco.focusedBorderWidth
            Binding on fillColor { when: !!root.deco.fillColor; value: root.deco.fillColor }
        }
    }
    Component {
        id: cupertinoLine
        CupertinoTextField {
            id: field
            EditorLogic { editor: field }
            enabled: !root.control.disabled
            readOnly: root.control.readOnly
            echoMode: root.control.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: root.control.obscuringCharacter
            inputMethodHints: root.hints
            maximumLength: root.control.maxLength > 0 ? root.control.maxLength : 32767
            selectByMouse: root.control.selectByMouse
            cursorVisible: activeFocus && root.control.showCursor
            onAccepted: root.control.submit(text)
            placeholderText: root.box.placeholder ?? ""
            placeholderStyle: root.box.placeholderStyle ?? null
            contentLeftPadding: root.box.padding ? root.box.padding.left : 7
            contentRightPadding: root.box.padding ? root.box.padding.right : 7
            suffixIconGlyph: root.control.revealIconGlyph
            suffixIconFamily: root.control.revealIconFamily || "Material Icons"
            onSuffixIconTapped: root.control.toggleReveal()
            prefixItem: root.part(root.prefixPart)
            suffixItem: root.part(root.suffixPart)
            prefixShown: root.control.overlayVisible(root.box.prefixMode ?? "always", activeFocus)
            suffixShown: root.control.overlayVisible(root.box.suffixMode ?? "always", activeFocus)
            clearButtonShown: root.control.overlayVisible(root.box.clearButtonMode ?? "never", activeFocus)
            clearButtonLabel: root.box.clearButtonLabel || qsTr("Clear")
            onClearTapped: {
                text = ""
                forceActiveFocus()
            }
            topPadding: root.box.padding ? root.box.padding.top : 7
            bottomPadding: root.box.padding ? root.box.padding.bottom : 7
            borderKind: root.box.borderKind === "default" ? "outline" : (root.box.borderKind ?? "outline")
            borderRadius: root.box.borderRadius ?? 5
            Binding on borderColor { when: !!root.box.borderColor; value: root.box.borderColor }
            Binding on borderWidth { when: root.box.borderWidth !== undefined; value: root.box.borderWidth }
            Binding on fillColor {
                when: !!root.box.bgColor || root.paintsBox
                value: root.paintsBox ? "transparent" : root.box.bgColor
            }
            DecorationPaint {
                z: -2
                anchors.fill: parent
                visible: root.paintsBox
                decoration: root.control.boxDecoration
                dark: Kit.theme.dark
            }
        }
    }
    Component {
        id: cupertinoArea
        CupertinoTextArea {
            id: area
            EditorLogic { editor: area }
            enabled: !root.control.disabled
            readOnly: root.control.readOnly
            inputMethodHints: root.hints
            selectByMouse: root.control.selectByMouse
            cursorVisible: activeFocus && root.control.showCursor
            minLines: root.control.minLines
            maxLines: root.control.maxLines
            Keys.onPressed: event => root.shiftEnterKey(event, true)
            Keys.onReleased: event => root.shiftEnterKey(event, false)
            placeholderText: root.box.placeholder ?? ""
            padding: root.box.padding ? root.box.padding.top : 7
            borderKind: root.box.borderKind === "default" ? "outline" : (root.box.borderKind ?? "outline")
            borderRadius: root.box.borderRadius ?? 5
            Binding on borderColor { when: !!root.box.borderColor; value: root.box.borderColor }
            Binding on borderWidth { when: root.box.borderWidth !== undefined; value: root.box.borderWidth }
            Binding on fillColor {
                when: !!root.box.bgColor || root.paintsBox
                value: root.paintsBox ? "transparent" : root.box.bgColor
            }
            DecorationPaint {
                z: -2
                anchors.fill: parent
                visible: root.paintsBox
                decoration: root.control.boxDecoration
                dark: Kit.theme.dark
            }
        }
    }
}
