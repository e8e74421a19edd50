ButtonView {}
