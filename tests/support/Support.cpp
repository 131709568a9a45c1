// Test support: scripted doubles of the platform.
