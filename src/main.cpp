// The entry. TODO: start the application object (single instance, save folder, settings, window,
// initialisation, main loop).
int main() {
    return 0;
}
