VALUE = "a module next to main"
