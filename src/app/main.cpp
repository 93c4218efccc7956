int main() { return 0; }  // placeholder until the app layer lands
