TextFieldView {}
