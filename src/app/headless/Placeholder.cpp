namespace hd_placeholder2 {}
